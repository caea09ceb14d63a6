#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "RenderScene.h"
#include "support/RenderHarness.h"

namespace {

using render_test::PixelCamera;
using render_test::Quads;

constexpr std::array<int, 4> kRed{255, 0, 0, 255};
constexpr std::array<int, 4> kBlue{0, 0, 255, 255};

TEST(RenderSystem, DrawsAPartWithTheDefaultMaterialOverTheCamerasBackground) {
    engine::Engine engine;
    support::RenderHarness harness(engine, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    auto* quads = Quads("quad");
    quads->Add({-16, -16, 16, 16}, engine::Color::red());

    support::Image frame = harness.Frame();
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 64);
    // World y grows up, rows go down: the quad left of and below the centre.
    EXPECT_EQ(frame.At(16, 32), kRed);
    EXPECT_EQ(frame.At(31, 47), kRed);
    EXPECT_EQ(frame.At(32, 47), kBlue);
    EXPECT_EQ(frame.At(16, 31), kBlue);
    EXPECT_EQ(frame.At(40, 10), kBlue);
    EXPECT_TRUE(quads->isVisible());
    EXPECT_EQ(harness.render().stats().drawCalls, 1);
}

}  // namespace
