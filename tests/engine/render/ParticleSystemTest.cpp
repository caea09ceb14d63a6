/*
 * Runs particle systems through engine frames of 1/60 s and checks counts, play states, motion and
 * repeatability. Quiet, OneShot and Varied supply module settings, Make puts a system with them on
 * an object, and RunFrames or Simulate moves time on. Tables hold the emission and stop cases,
 * each run in its own engine. Expected numbers rest on one convention: a particle does not move or
 * age in the frame that emits it, so N seconds of motion take one frame more. Lifetimes are chosen
 * against the frame counts, so a count shows either emission alone or the moment of death.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::GameObject;
using engine::MinMaxCurve;
using engine::ParticleSystem;
using engine::ParticleSystemModules;
using Burst = ParticleSystem::Burst;
using Stop = ParticleSystem::StopBehavior;

// A looping system that emits nothing until a case says so, with particles that outlive it.
ParticleSystemModules Quiet() {
    ParticleSystemModules m;
    // No test using this default runs for anything near 100 s, so no particle dies and the count
    // equals the number emitted.
    m.main.startLifetime = 100.0f;
    m.emission.rateOverTime = 0.0f;
    return m;
}

// The modules are passed with the component so that it wakes with them and, unless playOnAwake is
// off, starts playing at once. Without an object given, each system gets a new one of its own.
ParticleSystem* Make(const ParticleSystemModules& m, GameObject* object = nullptr) {
    if (!object) object = GameObject::Create("fx");
    return object->AddComponent<ParticleSystem>(m);
}

// The setter is applied on top of Quiet, so a row states only what differs from a silent looping
// system.
struct CountCase {
    const char* name;
    std::function<void(ParticleSystemModules&)> set;
    int frames;  // of 1/60 s
    int particles;
    bool emitting;
};

const CountCase kCounts[] = {
    {"rate 10/s for 1 s", [](auto& m) { m.emission.rateOverTime = 10.0f; }, 60, 10, true},
    {"rate 10/s for 0.5 s", [](auto& m) { m.emission.rateOverTime = 10.0f; }, 30, 5, true},
    {"rate between 20 and 20 is 20",
     [](auto& m) { m.emission.rateOverTime = MinMaxCurve::Between(20.0f, 20.0f); }, 60, 20, true},
    {"a burst at 0 shows on the first frame",
     [](auto& m) {
         m.emission.bursts = {Burst{0.0f, 30.0f}};
     },
     1, 30, true},
    {"a burst at 0.5 s has not fired at 0.48 s",
     [](auto& m) {
         // 29 frames are 0.483 s and the next row's 31 are 0.517 s. Frame 30 would fall on 0.5 s
         // itself, where float rounding could decide the result.
         m.emission.bursts = {Burst{0.5f, 7.0f}};
     },
     29, 0, true},
    {"a burst at 0.5 s has fired at 0.52 s",
     [](auto& m) {
         m.emission.bursts = {Burst{0.5f, 7.0f}};
     },
     31, 7, true},
    {"a burst of 3 cycles 0.1 s apart",
     [](auto& m) {
         // The members are time, count, cycles and interval: 4 particles at 0, 0.1 and 0.2 s make
         // 12, and the rest of the half second adds none.
         m.emission.bursts = {Burst{0.0f, 4.0f, 3, 0.1f}};
     },
     30, 12, true},
    {"a burst that never passes its probability",
     [](auto& m) {
         // The fifth member is the probability; at 0 the burst comes due but emits nothing.
         m.emission.bursts = {Burst{0.0f, 4.0f, 1, 0.1f, 0.0f}};
     },
     10, 0, true},
    {"a looping burst fires every cycle",
     [](auto& m) {
         // 125 frames are 2.08 s, so the burst fires at 0, 1 and 2 s: 3 x 5 = 15.
         m.main.duration = 1.0f;
         m.emission.bursts = {Burst{0.0f, 5.0f}};
     },
     125, 15, true},
    {"max particles caps emission",
     [](auto& m) {
         // The rate alone would give 100 in this second. No particle dies to make room, so the
         // count stays at 5.
         m.main.maxParticles = 5;
         m.emission.rateOverTime = 100.0f;
     },
     60, 5, true},
    {"the start delay holds emission back",
     [](auto& m) {
         // Half of the second is spent waiting, which leaves 0.5 s at 10/s, or 5 particles.
         m.main.startDelay = 0.5f;
         m.emission.rateOverTime = 10.0f;
     },
     60, 5, true},
    {"a one-shot stops emitting after its duration",
     [](auto& m) {
         // The run lasts 2 s but emission ends after the first, with 10 particles. They are still
         // alive, so the system is playing while no longer emitting.
         m.main.loop = false;
         m.main.duration = 1.0f;
         m.emission.rateOverTime = 10.0f;
     },
     120, 10, false},
    {"disabled emission emits nothing",
     [](auto& m) {
         // isEmitting stays true here: it tells whether the system is in its emitting phase, not
         // whether the module lets particles out.
         m.emission.enabled = false;
         m.emission.rateOverTime = 10.0f;
         m.emission.bursts = {Burst{0.0f, 5.0f}};
     },
     60, 0, true},
};

TEST(ParticleSystem, EmissionCountsOverTime) {
    for (const CountCase& c : kCounts) {
        engine::Engine engine;
        ParticleSystemModules m = Quiet();
        c.set(m);
        ParticleSystem* ps = Make(m);
        engine.RunFrames(c.frames);
        EXPECT_EQ(ps->particleCount(), c.particles) << c.name;
        EXPECT_EQ(ps->isEmitting(), c.emitting) << c.name;
        EXPECT_TRUE(ps->isPlaying()) << c.name;
    }
}

// The first second gives the burst of 5 and 10 from the rate. After the change the burst fires
// again, and 29 frames at 10/s bring 4.83, of which 4 are whole particles: 15 + 5 + 4 = 24.
TEST(ParticleSystem, ADurationShortenedBelowTheTimeReachedStartsTheNextCycle) {
    engine::Engine engine;
    ParticleSystemModules m = Quiet();
    m.emission.rateOverTime = 10.0f;
    m.emission.bursts = {Burst{0.0f, 5.0f}};
    ParticleSystem* ps = Make(m);
    engine.RunFrames(60);
    ASSERT_EQ(ps->particleCount(), 15);
    ps->main.duration = 0.5f;
    engine.RunFrames(29);
    EXPECT_NEAR(ps->time(), 29.0f / 60.0f, 1e-4f);
    EXPECT_EQ(ps->particleCount(), 24) << "the new cycle's burst and 0.48 s of rate, no less";
}

// A one-shot burst of 10 particles living 0.5 s.
ParticleSystemModules OneShot() {
    ParticleSystemModules m = Quiet();
    m.main.loop = false;
    // Emission ends well before the particles do, which leaves a stretch where the system plays
    // without emitting.
    m.main.duration = 0.1f;
    m.main.startLifetime = 0.5f;
    m.emission.bursts = {Burst{0.0f, 10.0f}};
    return m;
}

// At 20 frames, 0.33 s, the duration of 0.1 s is over but the particles have not reached 0.5 s. At
// 40 frames they have, and the system stops by itself.
TEST(ParticleSystem, OneShotPlaysWhileParticlesLiveThenStops) {
    engine::Engine engine;
    ParticleSystem* ps = Make(OneShot());
    engine.RunFrames(20);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    engine.RunFrames(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
}

struct StopCase {
    const char* name;
    Stop behavior;
    int particlesAfter;
    bool playingAfter;
};

const StopCase kStops[] = {
    {"emitting only: particles live on", Stop::StopEmitting, 10, true},
    {"emitting and clearing: gone at once", Stop::StopEmittingAndClear, 0, false},
};

// A rate of 60/s is one particle a frame. The 5 frames after Stop reach 0.25 s, before the oldest
// dies at 0.5 s, so a changed count could only come from new emission. The 30 frames after that
// outlast the youngest.
TEST(ParticleSystem, StopWithAndWithoutClearing) {
    for (const StopCase& c : kStops) {
        engine::Engine engine;
        ParticleSystemModules m = Quiet();
        m.main.startLifetime = 0.5f;
        m.emission.rateOverTime = 60.0f;
        ParticleSystem* ps = Make(m);
        engine.RunFrames(10);
        ASSERT_EQ(ps->particleCount(), 10) << c.name;
        ps->Stop(true, c.behavior);
        EXPECT_FALSE(ps->isEmitting()) << c.name;
        EXPECT_EQ(ps->particleCount(), c.particlesAfter) << c.name;
        EXPECT_EQ(ps->isPlaying(), c.playingAfter) << c.name;
        engine.RunFrames(5);
        EXPECT_EQ(ps->particleCount(), c.particlesAfter) << c.name << ": nothing new";
        engine.RunFrames(30);
        EXPECT_TRUE(ps->isStopped()) << c.name;
        EXPECT_EQ(ps->particleCount(), 0) << c.name;
        ps->Play();
        engine.RunFrames(6);
        EXPECT_EQ(ps->particleCount(), 6) << c.name << ": Play starts it again";
    }
}

TEST(ParticleSystem, PauseHoldsParticlesAndPlayGoesOn) {
    engine::Engine engine;
    ParticleSystemModules m = Quiet();
    m.main.startSpeed = 6.0f;
    m.shape.enabled = false;
    m.emission.bursts = {Burst{0.0f, 1.0f}};
    ParticleSystem* ps = Make(m);
    // The first frame emits the particle and the second moves it, so z is already away from the
    // start.
    engine.RunFrames(2);
    float z = ps->particles().z[0];
    ps->Pause();
    engine.RunFrames(10);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(ps->particles().z[0], z);
    ps->Play();
    engine.RunFrame();
    // One frame at speed 6 covers 6 / 60 = 0.1. A restart would have put the particle back at its
    // start point instead.
    EXPECT_NEAR(ps->particles().z[0], z + 0.1f, 1e-5f);
    EXPECT_EQ(ps->particleCount(), 1) << "resumed, not restarted";
}

// No engine frames run here; Simulate does the stepping inside the call. Its second argument
// includes the children and its third, true by default, restarts the system first.
TEST(ParticleSystem, SimulateStepsAtOnceAndPauses) {
    engine::Engine engine;
    ParticleSystemModules m = Quiet();
    m.emission.rateOverTime = 10.0f;
    ParticleSystem* ps = Make(m);
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPaused());
    // Going on from 1 s, another 0.5 s at 10/s adds 5 to the 10 already there.
    ps->Simulate(0.5f, true, false);
    EXPECT_EQ(ps->particleCount(), 15) << "without restart it goes on";
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 2) << "with restart it starts over";
}

// With the time scale at 0 the scaled run gets no time at all, so both its count and its clock
// stay at 0, while the unscaled run sees the full second.
TEST(ParticleSystem, UnscaledTimeRunsWhileTheTimeScaleIsZero) {
    for (bool unscaled : {false, true}) {
        engine::Engine engine;
        engine::Time::SetTimeScale(0.0f);
        ParticleSystemModules m = Quiet();
        m.main.useUnscaledTime = unscaled;
        m.emission.rateOverTime = 10.0f;
        ParticleSystem* ps = Make(m);
        engine.RunFrames(60);
        EXPECT_EQ(ps->particleCount(), unscaled ? 10 : 0) << "unscaled " << unscaled;
        EXPECT_NEAR(ps->time(), unscaled ? 1.0f : 0.0f, 1e-4f) << "unscaled " << unscaled;
    }
}

TEST(ParticleSystem, ReactivationRestartsAFinishedOneShot) {
    engine::Engine engine;
    ParticleSystem* ps = Make(OneShot());
    GameObject* object = ps->gameObject();
    // 40 frames outlast the 0.5 s lifetime, so the system has finished by itself before the object
    // is switched off and on.
    engine.RunFrames(40);
    ASSERT_TRUE(ps->isStopped());
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "playing again before its first frame";
    engine.RunFrame();
    EXPECT_EQ(ps->particleCount(), 10);

    object->SetActive(false);
    EXPECT_TRUE(ps->isStopped()) << "deactivation stops it";
    EXPECT_EQ(ps->particleCount(), 0) << "and clears it";
}

// The toggle is on the parent, so the child's system must notice a change that comes from above
// it. The idle system stands on an object of its own and shows that neither waking nor running
// frames starts it.
TEST(ParticleSystem, ActivationOfAParentRestartsAndWithoutPlayOnAwakeNothingStarts) {
    engine::Engine engine;
    GameObject* parent = GameObject::Create("pool");
    GameObject* child = GameObject::Create("fx");
    child->transform()->SetParent(parent->transform());
    ParticleSystem* awake = Make(OneShot(), child);
    ParticleSystemModules idle = OneShot();
    idle.main.playOnAwake = false;
    ParticleSystem* waiting = Make(idle);
    EXPECT_TRUE(waiting->isStopped());
    engine.RunFrames(40);
    parent->SetActive(false);
    parent->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(awake->particleCount(), 10);
    EXPECT_EQ(waiting->particleCount(), 0);
}

TEST(ParticleSystem, ChildrenFollowTheOperationsAndCountForAlive) {
    engine::Engine engine;
    ParticleSystem* parent = Make(OneShot());
    ParticleSystem* child = Make(OneShot(), GameObject::Create("child"));
    child->transform()->SetParent(parent->transform());
    // The lifetime is changed before the child emits, because a particle takes its lifetime at
    // birth.
    child->main.startLifetime = 5.0f;
    // Simulated alone, the child now holds particles while the parent has none. IsAlive(false) and
    // IsAlive(true) can then give different answers.
    child->Simulate(0.1f, false);
    parent->Stop(false, Stop::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true)) << "the child holds particles";
    parent->Stop(true, Stop::StopEmittingAndClear);
    EXPECT_FALSE(parent->IsAlive(true));
    // Play reaches the children by default, so the child starts from the stopped state the
    // previous Stop left it in.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
}

// The same modules build both systems, with only the simulation space changed in between. Of the
// 61 frames the first emits, and the other 60 add up to one second of gravity, so the speed is
// 9.81.
TEST(ParticleSystem, GravityAndSpaces) {
    engine::Engine engine;
    ParticleSystemModules m = Quiet();
    m.shape.enabled = false;
    m.main.startSpeed = 0.0f;
    m.main.gravityModifier = 1.0f;
    m.emission.bursts = {Burst{0.0f, 1.0f}};
    m.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ParticleSystem* world = Make(m);
    m.main.simulationSpace = ParticleSystem::SimulationSpace::Local;
    ParticleSystem* local = Make(m);
    // Upside down, local gravity points up the object's own y.
    local->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    // The move comes after the component is added but before the first frame, so the burst is
    // emitted at x = 5.
    world->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    engine.RunFrames(61);
    EXPECT_NEAR(world->particles().vy[0], -9.81f, 1e-3f);
    EXPECT_NEAR(local->particles().vy[0], 9.81f, 1e-3f);
    EXPECT_FLOAT_EQ(world->particles().x[0], 5.0f) << "emitted where the object stood";
    world->transform()->SetPosition({-5.0f, 0.0f, 0.0f});
    engine.RunFrame();
    EXPECT_FLOAT_EQ(world->particles().x[0], 5.0f) << "world particles stay behind";
}

// The particles' state after a second, for comparing runs.
std::vector<float> Snapshot(const ParticleSystem& ps) {
    const auto& p = ps.particles();
    std::vector<float> all;
    // Six arrays are joined in a fixed order, so a snapshot has six values for each particle and
    // two of them can be compared directly.
    for (const auto* a : {&p.x, &p.y, &p.z, &p.vx, &p.lifetime, &p.startSize})
        all.insert(all.end(), a->begin(), a->end());
    return all;
}

// Ranges for lifetime, speed and size and a random start point make a different seed visible in
// the snapshot. The shortest lifetime of 2 s keeps all particles alive through the one-second run.
ParticleSystemModules Varied() {
    ParticleSystemModules m;
    m.main.startLifetime = MinMaxCurve::Between(2.0f, 4.0f);
    m.main.startSpeed = MinMaxCurve::Between(1.0f, 3.0f);
    m.main.startSize = MinMaxCurve::Between(0.1f, 0.5f);
    m.shape.shapeType = engine::ParticleShape::Type::Sphere;
    m.emission.rateOverTime = 50.0f;
    return m;
}

// Each run has its own engine, which ends with the function, so no random state or particle
// carries over to the next run.
std::vector<float> RunSeeded(const ParticleSystemModules& m) {
    engine::Engine engine;
    ParticleSystem* ps = Make(m);
    engine.RunFrames(60);
    return Snapshot(*ps);
}

TEST(ParticleSystem, SameSeedSameParticles) {
    ParticleSystemModules fixed = Varied();
    fixed.useAutoRandomSeed = false;
    fixed.randomSeed = 1234;
    std::vector<float> a = RunSeeded(fixed);
    // 50/s for one second gives 50 particles. The check also keeps two empty snapshots from
    // passing as equal.
    ASSERT_EQ(a.size(), 50u * 6);
    EXPECT_EQ(RunSeeded(fixed), a);
    fixed.randomSeed = 1235;
    EXPECT_NE(RunSeeded(fixed), a);

    // Automatic seeds come from the engine's source, which a fixed-clock run seeds the same way.
    std::vector<float> automatic = RunSeeded(Varied());
    EXPECT_EQ(RunSeeded(Varied()), automatic);
    // The setting has to be in place before RunSeeded creates its engine, and it is cleared before
    // the comparison so that it does not reach later tests.
    engine::Settings::Set("random.seed", "99");
    std::vector<float> reseeded = RunSeeded(Varied());
    engine::Settings::Clear();
    EXPECT_NE(reseeded, automatic);
}

// Within one engine each system gets a seed of its own, readable in randomSeed, so two copies of
// an effect do not look alike.
TEST(ParticleSystem, TwoSystemsWithAutomaticSeedsDiffer) {
    engine::Engine engine;
    ParticleSystem* a = Make(Varied());
    ParticleSystem* b = Make(Varied());
    engine.RunFrames(10);
    EXPECT_NE(a->randomSeed, b->randomSeed);
    EXPECT_NE(Snapshot(*a), Snapshot(*b));
}

TEST(ParticleSystem, OverLifetimeModulesMoveAndTurnParticles) {
    engine::Engine engine;
    ParticleSystemModules m = Quiet();
    m.shape.enabled = false;
    m.main.startSpeed = 0.0f;
    m.emission.bursts = {Burst{0.0f, 1.0f}};
    m.velocityOverLifetime.enabled = true;
    m.velocityOverLifetime.x = 2.0f;
    m.rotationOverLifetime.enabled = true;
    m.rotationOverLifetime.z = 90.0f;
    ParticleSystem* ps = Make(m);
    // After the emitting frame, 30 frames make 0.5 s: 2 x 0.5 = 1 along x and 90 x 0.5 = 45
    // degrees. The start speed is 0, so all the movement comes from the module.
    engine.RunFrames(31);
    EXPECT_NEAR(ps->particles().x[0], 1.0f, 1e-4f);
    EXPECT_NEAR(ps->particles().rotation[0], 45.0f, 1e-3f);
}

}  // namespace
