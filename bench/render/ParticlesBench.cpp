// 50,000 live particles: one frame of a particle system (its step and the quads its renderer
// builds for a camera) against a plain structure-of-arrays loop that does the same integration
// and writes the same camera-facing, turned quads. Both figures are per particle.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleRandom.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace {

using engine::Vector3;
using engine::Vertex;

// Both benchmarks keep a fixed population alive and rebuild all its quads on each pass. The engine
// path fills its system with one burst in an untimed step, then times stepping and collecting into
// one reused draw list. The plain path fills parallel arrays with random values, then times two
// loops, integration first and quad building second. Each reports through the same per-particle
// counter; the two figures are printed side by side rather than checked against each other.
constexpr int kCount = 50000;
constexpr float kStep = 1.0f / 60.0f;
// The 0.1 matches the gravityModifier set in Fountain; change them together or the two
// integrations differ.
constexpr float kGravity = -9.81f * 0.1f;

void PerParticle(benchmark::State& state) {
    // The flags turn the count into time per particle: a pass of 500 microseconds over 50,000
    // particles reads as 10 ns.
    state.counters["per_particle"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Long-lived particles that all come at once, turned and sized at random, in the object's space.
engine::ParticleSystemModules Fountain() {
    engine::ParticleSystemModules m;
    m.main.maxParticles = kCount;
    // At 1/60 s a step, a million seconds is 60 million steps, so no particle should expire while
    // the benchmark runs.
    m.main.startLifetime = 1e6f;
    m.main.startSpeed = engine::MinMaxCurve::Between(1.0f, 3.0f);
    m.main.startSize = engine::MinMaxCurve::Between(0.1f, 0.3f);
    m.main.startRotation = engine::MinMaxCurve::Between(0.0f, 360.0f);
    m.main.gravityModifier = 0.1f;
    m.shape.shapeType = engine::ParticleShape::Type::Sphere;
    // With no steady emission, the burst alone fills the system, exactly up to maxParticles.
    m.emission.rateOverTime = 0.0f;
    m.emission.bursts = {{0.0f, static_cast<float>(kCount)}};
    return m;
}

void BM_ParticleSystemFrame(benchmark::State& state) {
    engine::Engine engine;
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    engine::GameObject* object = engine::GameObject::Create("fx");
    object->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* system = object->AddComponent<engine::ParticleSystem>(Fountain());
    auto* renderer = object->AddComponent<engine::ParticleSystemRenderer>();
    system->Step(kStep);
    // The counter divides by kCount whatever is alive, so a partly filled system would give a
    // falsely low figure. After the error the timed loop does not run.
    if (system->particleCount() != kCount) state.SkipWithError("the burst did not fill it");
    engine::DrawList list;
    for (auto _ : state) {
        system->Step(kStep);
        // Without this the quads of earlier passes would pile up in the list.
        list.Clear();
        renderer->Collect(list, *camera);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    PerParticle(state);
}
BENCHMARK(BM_ParticleSystemFrame)->Unit(benchmark::kMicrosecond);

struct PlainParticles {
    std::vector<float> x, y, z, vx, vy, vz, age, size, rotation;
    std::vector<uint32_t> color;
};

void BM_PlainStructureOfArrays(benchmark::State& state) {
    PlainParticles p;
    engine::ParticleRandom random(1);
    for (int i = 0; i < kCount; ++i) {
        p.x.push_back(random.Range(-1, 1)), p.y.push_back(random.Range(-1, 1));
        p.z.push_back(random.Range(-1, 1)), p.vx.push_back(random.Range(-3, 3));
        p.vy.push_back(random.Range(-3, 3)), p.vz.push_back(random.Range(-3, 3));
        p.age.push_back(0.0f), p.size.push_back(random.Range(0.1f, 0.3f));
        p.rotation.push_back(random.Range(0.0f, 360.0f)), p.color.push_back(0xffffffffu);
    }
    engine::Matrix4x4 toWorld = engine::Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
    Vector3 right = Vector3::right(), up = Vector3::up();
    std::vector<Vertex> quads(kCount * 4);
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            p.age[i] += kStep;
            // Velocity changes before position, so each move already uses this step's speed.
            // Gravity adds -0.981 / 60, about -0.01635, per step.
            p.vy[i] += kGravity * kStep;
            p.x[i] += p.vx[i] * kStep;
            p.y[i] += p.vy[i] * kStep;
            p.z[i] += p.vz[i] * kStep;
        }
        for (int i = 0; i < kCount; ++i) {
            // The arrays stay in the object's space and only the quad centre is moved to world
            // space; storing the result back would shift the particles again on each pass.
            Vector3 c = toWorld.MultiplyPoint3x4({p.x[i], p.y[i], p.z[i]});
            float half = p.size[i] * 0.5f;
            float cs = std::cos(p.rotation[i] * kDegToRad),
                  sn = std::sin(p.rotation[i] * kDegToRad);
            // These are the turned half-edges. For size 0.2 and rotation 0 they are 0.1 along
            // right and 0.1 along up; at 90 degrees the first points down and the second right, a
            // clockwise turn.
            Vector3 ax = (right * cs - up * sn) * half, ay = (right * sn + up * cs) * half;
            Vertex* v = &quads[static_cast<size_t>(i) * 4];
            v[0].position = c - ax - ay, v[0].uv = {0, 0};
            v[1].position = c + ax - ay, v[1].uv = {1, 0};
            v[2].position = c + ax + ay, v[2].uv = {1, 1};
            v[3].position = c - ax + ay, v[3].uv = {0, 1};
            uint32_t col = p.color[i];
            for (int k = 0; k < 4; ++k) {
                // Red sits in the lowest byte: 0x80402010 gives r 0x10, g 0x20, b 0x40 and a 0x80.
                v[k].r = col & 0xffu, v[k].g = (col >> 8) & 0xffu;
                v[k].b = (col >> 16) & 0xffu, v[k].a = col >> 24;
            }
        }
        benchmark::DoNotOptimize(quads.data());
    }
    PerParticle(state);
}
BENCHMARK(BM_PlainStructureOfArrays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
