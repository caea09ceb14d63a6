// A seeded particle burst rendered headless: the particles are where the system put them, and
// the picture is the same in every run.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderScene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "support/RenderHarness.h"

namespace {

using engine::Color;
using engine::MinMaxCurve;
using engine::ParticleSystem;
using support::Pixel;

constexpr int kSize = 64;
constexpr Pixel kBackground{0, 0, 255, 255};

// 24 squares of 3 to 6 pixels, red to yellow, on a ring of radius 12 to 22 around the centre.
engine::ParticleSystemModules Burst() {
    engine::ParticleSystemModules m;
    m.main.loop = false;
    m.main.startSpeed = 0.0f;
    m.main.startSize = MinMaxCurve::Between(3.0f, 6.0f);
    m.main.startColor = engine::MinMaxGradient::Between(Color::red(), {1, 1, 0, 1});
    m.emission.rateOverTime = 0.0f;
    m.emission.bursts = {{0.0f, 24.0f}};
    m.shape.shapeType = engine::ParticleShape::Type::Circle;
    m.shape.radius = 22.0f;
    m.shape.radiusThickness = 0.45f;
    m.useAutoRandomSeed = false;
    m.randomSeed = 2027;
    return m;
}

TEST(ParticleImage, ASeededBurstDrawsWhereItsParticlesAre) {
    engine::Engine engine;
    support::RenderHarness harness(engine, kSize, kSize);
    RENDER_OR_SKIP(harness);
    render_test::PixelCamera(kSize);
    auto* object = engine::GameObject::Create("burst");
    auto* system = object->AddComponent<ParticleSystem>(Burst());
    object->AddComponent<engine::ParticleSystemRenderer>();
    system->Simulate(0.05f);  // paused afterwards, so the frame below does not move it
    ASSERT_EQ(system->particleCount(), 24);

    support::Image frame = harness.Frame();
    const engine::ParticleBuffer& p = system->particles();
    for (size_t i = 0; i < p.size(); ++i) {
        int x = static_cast<int>(std::floor(kSize / 2 + p.x[i]));
        int y = static_cast<int>(std::floor(kSize / 2 - p.y[i]));
        Pixel at = frame.At(x, y);
        EXPECT_TRUE(at[0] == 255 && at[2] == 0) << "particle " << i << " at " << x << ", " << y;
    }
    EXPECT_EQ(frame.At(kSize / 2, kSize / 2), kBackground) << "the ring leaves its centre empty";
    EXPECT_EQ(frame.At(1, 1), kBackground);
    EXPECT_TRUE(support::MatchesReference(frame, "particle_burst"));
}

}  // namespace
