/*
 * Runs a particle effect as a small state machine, with a separate flag for whether it still
 * emits. LateUpdate and Simulate both go through Step, which uses up the start delay, moves and
 * ages the live particles, emits new ones and refreshes the bounds. Emit cuts the step at cycle
 * ends, EmitDuring counts what is due from the rate and the bursts, and Spawn fills in the
 * particles. Restart resets this state and seeds the random sequence that these methods share, so
 * the order of their draws decides how a seeded effect looks.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace engine {

namespace {

// Keeps the divisions by the duration finite and lets Emit end: a looping cycle of length 0 would
// keep resetting time_ without using up the step.
constexpr float kMinDuration = 0.05f;
constexpr float kMinRepeatInterval = 0.0001f;
constexpr float kGravity = 9.81f;
// Simulate steps in frames of this length, so it lands where a 60 fps run would.
constexpr float kSimulateStep = 1.0f / 60.0f;

// Red ends up in the lowest byte and alpha in the highest; opaque red gives 0xFF0000FF.
uint32_t Pack(const Color& c) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        if (system->state_ == State::Stopped) {
            system->Restart();
        } else if (system->state_ == State::Paused) {
            // emitting_ is left as it was, so a system paused after its emission ended does not
            // emit again.
            system->state_ = State::Playing;
        } else if (!system->emitting_) {
            // Stopped emitting but particles live on: emit again from a new cycle.
            system->emitting_ = true;
            system->time_ = 0.0f;
        }
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) system->particles_.Clear();
        // Has to follow the clearing above. A paused system that still holds particles goes to
        // Playing here, as Step would otherwise not age them.
        system->state_ = system->particles_.empty() ? State::Stopped : State::Playing;
        system->UpdateBounds();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        if (system->state_ == State::Playing) system->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->particles_.Clear();
        system->UpdateBounds();
    }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* system : Family(withChildren)) {
        if (restart || system->state_ == State::Stopped) system->Restart();
        // Step ignores a system that is not playing, so a paused one is set going for the loop.
        // With t = 0.04 the loop takes two full frames and a rest of about 0.0067, each scaled by
        // simulationSpeed.
        system->state_ = State::Playing;
        for (float left = t; left > 0.0f; left -= kSimulateStep)
            system->Step(std::min(left, kSimulateStep) * system->main.simulationSpeed);
        if (system->state_ == State::Playing) system->state_ = State::Paused;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto family = Family(withChildren);
    return std::any_of(family.begin(), family.end(), [](const ParticleSystem* s) {
        return !s->isStopped() || !s->particles_.empty();
    });
}

void ParticleSystem::Step(float dt) {
    if (state_ != State::Playing || dt <= 0.0f) return;
    // What is left of the step after the delay is still simulated: a delay of 0.01 in a step of
    // 0.016 leaves 0.006.
    if (delayLeft_ > 0.0f) {
        float waited = std::min(dt, delayLeft_);
        delayLeft_ -= waited;
        dt -= waited;
        if (dt <= 0.0f) return;
    }
    // Ageing comes before emission, so dead particles free their places under maxParticles and new
    // ones are not moved in the step that creates them.
    UpdateParticles(dt);
    if (emitting_) Emit(dt);
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;
    UpdateBounds();
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Restart();
}

// At Start rather than when added, so a renderer added next (by code or a template) is the one.
void ParticleSystem::Start() {
    if (!gameObject()->GetComponent<ParticleSystemRenderer>())
        gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnDisable() {
    Stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::LateUpdate() {
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(dt * main.simulationSpeed);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    // The list starts with this system and then goes down the child objects, taking siblings from
    // last to first. Other particle systems on this same object are not included. The const_cast
    // lets the const IsAlive share the walk with the methods that change state.
    std::vector<ParticleSystem*> family{const_cast<ParticleSystem*>(this)};
    if (!withChildren || !gameObject()) return family;
    std::vector<const Transform*> pending{transform()};
    while (!pending.empty()) {
        const Transform* at = pending.back();
        pending.pop_back();
        for (int i = at->childCount() - 1; i >= 0; --i) {
            const Transform* child = at->GetChild(i);
            for (ParticleSystem* s : child->gameObject()->GetComponents<ParticleSystem>())
                family.push_back(s);
            pending.push_back(child);
        }
    }
    return family;
}

void ParticleSystem::Restart() {
    particles_.Clear();
    // The drawn seed is stored in randomSeed, so after an automatic start it still tells which
    // sequence ran.
    if (useAutoRandomSeed) randomSeed = Random::NextUInt();
    random_.Reset(randomSeed);
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0.0f;
    rateDebt_ = 0.0;
    delayLeft_ = std::max(0.0f, main.startDelay.Evaluate(0.0f, random_.Value()));
    UpdateBounds();
}

void ParticleSystem::UpdateParticles(float dt) {
    size_t n = particles_.size();
    if (n == 0) return;
    float cycle = time_ / std::max(main.duration, kMinDuration);
    // One draw serves all particles for the whole step, and an empty system draws nothing here.
    // World down is turned into the simulation space, so a tilted local system still falls
    // downwards.
    Vector3 g =
        TurnToSimulationSpace(SimulationSpace::World) *
        Vector3(0.0f, -kGravity * main.gravityModifier.Evaluate(cycle, random_.Value()), 0.0f);
    ParticleBuffer& p = particles_;
    for (size_t i = 0; i < n; ++i) {
        p.age[i] += dt;
        // Velocity changes before position, so this step's gravity already counts: from rest, 0.1
        // s at 9.81 gives a speed of 0.981 and a drop of 0.0981.
        p.vx[i] += g.x * dt;
        p.vy[i] += g.y * dt;
        p.vz[i] += g.z * dt;
        p.x[i] += p.vx[i] * dt;
        p.y[i] += p.vy[i] * dt;
        p.z[i] += p.vz[i] * dt;
    }
    if (velocityOverLifetime.enabled) {
        const VelocityOverLifetimeModule& v = velocityOverLifetime;
        Quaternion turn = TurnToSimulationSpace(v.space);
        for (size_t i = 0; i < n; ++i) {
            // Capped because particles past their lifetime are not removed until the end of this
            // method. Spawn adds none with a lifetime of 0 or less, so the division holds.
            float life = std::min(p.age[i] / p.lifetime[i], 1.0f);
            Vector3 extra =
                turn * Vector3(v.x.Evaluate(life, p.random[i]), v.y.Evaluate(life, p.random[i]),
                               v.z.Evaluate(life, p.random[i]));
            p.x[i] += extra.x * dt;
            p.y[i] += extra.y * dt;
            p.z[i] += extra.z * dt;
        }
    }
    if (rotationOverLifetime.enabled) {
        for (size_t i = 0; i < n; ++i) {
            float life = std::min(p.age[i] / p.lifetime[i], 1.0f);
            p.rotation[i] += rotationOverLifetime.z.Evaluate(life, p.random[i]) * dt;
        }
    }
    // After a removal i stays, so whatever now sits at that index is tested too.
    for (size_t i = 0; i < p.size();) {
        if (p.age[i] >= p.lifetime[i])
            p.Remove(i);
        else
            ++i;
    }
}

void ParticleSystem::Emit(float dt) {
    float duration = std::max(main.duration, kMinDuration);
    // A step can cross cycle ends: at time 0.9 of a looping 1 s cycle, a step of 0.3 emits for
    // 0.1, wraps, and emits for 0.2 from the start. Without looping the remaining 0.2 is dropped.
    for (float left = dt; left > 0.0f && emitting_;) {
        // A duration shortened below the time reached ends the cycle at once.
        if (time_ < duration) {
            float step = std::min(left, duration - time_);
            EmitDuring(time_, time_ + step, step);
            time_ += step;
            left -= step;
        }
        if (time_ < duration) continue;
        if (main.loop) {
            time_ = 0.0f;
        } else {
            time_ = duration;
            emitting_ = false;
        }
    }
}

// Emits what falls in [from, to) of the cycle; `step` is their distance as the caller has it,
// which to - from would round.
void ParticleSystem::EmitDuring(float from, float to, float step) {
    if (!emission.enabled) return;
    float cycle = from / std::max(main.duration, kMinDuration);
    float rate = emission.rateOverTime.Evaluate(cycle, random_.Value());
    // Fractions of a particle carry over: at a rate of 15 and steps of 1/60 s, one comes out every
    // fourth step.
    rateDebt_ += std::max(0.0f, rate) * static_cast<double>(step);
    // The slack keeps float steps that add up to a whole number from falling just short of it.
    auto due = static_cast<int>(std::floor(rateDebt_ + 1e-6));
    rateDebt_ -= due;
    Spawn(due);
    for (const Burst& burst : emission.bursts) {
        double interval = std::max(burst.repeatInterval, kMinRepeatInterval);
        int cycles = burst.cycleCount <= 0 ? INT_MAX : burst.cycleCount;
        // Jumps straight to the first repeat not before `from`: with time 0, interval 0.5 and from
        // 1.2, k starts at 3, which is at 1.5.
        double first = std::max(0.0, std::ceil((from - burst.time) / interval));
        for (double k = first; k < cycles; ++k) {
            auto at = static_cast<float>(burst.time + k * interval);
            if (at >= to) break;
            if (at < from) continue;
            if (burst.probability < 1.0f && random_.Value() >= burst.probability) continue;
            Spawn(static_cast<int>(std::lround(burst.count.Evaluate(cycle, random_.Value()))));
        }
    }
}

void ParticleSystem::Spawn(int count) {
    // Particles over the limit are dropped, not owed: with room for 10, a burst of 50 gives 10.
    count = std::min(count, std::max(main.maxParticles, 0) - particleCount());
    if (count <= 0) return;
    bool world = main.simulationSpace == SimulationSpace::World && gameObject();
    Matrix4x4 toWorld = world ? transform()->localToWorldMatrix() : Matrix4x4::identity();
    // Emit advances time_ after EmitDuring returns, so this is the same cycle position the rate
    // was read at.
    float cycle = time_ / std::max(main.duration, kMinDuration);
    for (int i = 0; i < count; ++i) {
        Vector3 point, direction;
        shape.Sample(random_, point, direction);
        if (world) {
            point = toWorld.MultiplyPoint3x4(point);
            direction = toWorld.MultiplyVector(direction).normalized();
        }
        float speed = main.startSpeed.Evaluate(cycle, random_.Value());
        ParticleBuffer::Particle p;
        p.x = point.x, p.y = point.y, p.z = point.z;
        p.vx = direction.x * speed, p.vy = direction.y * speed, p.vz = direction.z * speed;
        p.lifetime = main.startLifetime.Evaluate(cycle, random_.Value());
        p.startSize = main.startSize.Evaluate(cycle, random_.Value());
        p.rotation = main.startRotation.Evaluate(cycle, random_.Value());
        p.color = Pack(main.startColor.Evaluate(cycle, random_.Value()));
        p.random = random_.Value();
        // Drawn in full above either way, so the sequence does not depend on the lifetimes.
        if (p.lifetime > 0.0f) particles_.Add(p);
    }
}

void ParticleSystem::UpdateBounds() {
    const ParticleBuffer& p = particles_;
    if (p.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from the first particle, since starting from zero would pull the origin into the
    // bounds.
    Vector3 lo{p.x[0], p.y[0], p.z[0]}, hi = lo;
    // One pass without branches: every step of a system with many particles does this.
    for (size_t i = 1; i < p.size(); ++i) {
        lo = {std::min(lo.x, p.x[i]), std::min(lo.y, p.y[i]), std::min(lo.z, p.z[i])};
        hi = {std::max(hi.x, p.x[i]), std::max(hi.y, p.y[i]), std::max(hi.z, p.z[i])};
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Quaternion ParticleSystem::TurnToSimulationSpace(SimulationSpace from) const {
    if (from == main.simulationSpace || !gameObject()) return Quaternion::identity();
    Quaternion rotation = transform()->rotation();
    // The object's rotation takes local directions to world ones, so its inverse takes world ones
    // to local.
    return from == SimulationSpace::World ? Quaternion::Inverse(rotation) : rotation;
}

}  // namespace engine
