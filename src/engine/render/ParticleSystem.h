#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleBuffer.h"
#include "engine/render/ParticleRandom.h"
#include "engine/render/ParticleSystemModules.h"

namespace engine {

// Emits, moves and ages particles; a ParticleSystemRenderer on the same object draws them (the
// system adds one at its Start when the object has none).
// Its settings are the modules it derives (public fields, read at every step, so changes apply
// at once). A system plays in cycles of `main.duration` seconds after `main.startDelay`: looping
// ones start the next cycle, others stop emitting and stop when their last particle dies.
// A system that plays on awake starts over each time its object becomes active in the
// hierarchy, and stops and clears when it becomes inactive, so a pooled effect plays again on
// every reuse. It steps in LateUpdate, on scaled or unscaled time.
class ParticleSystem : public Component, public ParticleSystemModules {
  public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSystemModules modules)
        : ParticleSystemModules(std::move(modules)) {}

    // The operations reach this system and, `withChildren`, the systems below its object.
    // A stopped system starts from the beginning (cleared, start delay, emission); a paused one
    // goes on; a playing one that stopped emitting emits again from a new cycle.
    void Play(bool withChildren = true);
    // Ends emission; the particles live out their lives (a paused system plays again for that)
    // unless `behavior` clears them, which stops the system at once.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Keeps the particles where they are until Play.
    void Pause(bool withChildren = true);
    // Removes the particles; the state stays.
    void Clear(bool withChildren = true);
    // Steps `t` seconds at once (from the beginning when `restart`), then pauses.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Playing (emission to come) or holding live particles.
    bool IsAlive(bool withChildren = true) const;

    // Playing counts the start delay and the time the last particles live after emission.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // One step of `dt` seconds, as a frame makes it (the frame's delta times simulationSpeed).
    void Step(float dt);
    const ParticleBuffer& particles() const { return particles_; }
    // Around the particle centres, in simulation space; empty without particles.
    Bounds particleBounds() const { return bounds_; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void Restart();
    void UpdateParticles(float dt);
    void Emit(float dt);
    void EmitDuring(float from, float to, float step);
    void Spawn(int count);
    void UpdateBounds();
    // Turns directions given in `from` into the simulation space.
    Quaternion TurnToSimulationSpace(SimulationSpace from) const;

    ParticleBuffer particles_;
    ParticleRandom random_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    double rateDebt_ = 0.0;
    Bounds bounds_;
};

}  // namespace engine
