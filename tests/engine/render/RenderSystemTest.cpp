/*
 * Draws small scenes off screen and checks which renderers the render system calls, the pixels it
 * reads back and what it logs when something cannot be drawn. A test builds an engine, then a
 * harness on it, then a camera and quads; Frame draws and returns the picture, after which
 * visibility, statistics and log hold the results. With PixelCamera(64) on a 64 x 64 screen, world
 * (x, y) is column 32 + x and row 32 - y, so a quad from y = 0 to 8 fills rows 24 to 31.
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "RenderScene.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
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
    // The quad fills columns 16 to 31 and rows 32 to 47; these are its last pixel and the first
    // ones beyond its right and top edges.
    EXPECT_EQ(frame.At(31, 47), kRed);
    EXPECT_EQ(frame.At(32, 47), kBlue);
    EXPECT_EQ(frame.At(16, 31), kBlue);
    EXPECT_EQ(frame.At(40, 10), kBlue);
    EXPECT_TRUE(quads->isVisible());
    EXPECT_EQ(harness.render().stats().drawCalls, 1);
}

// Every pixel of a frame that is not square, so rows, columns and their order all show.
TEST(RenderSystem, ReadsBackTheWholeFrameExactlyRowsFromTheTop) {
    engine::Engine engine;
    support::RenderHarness harness(engine, 48, 32);
    RENDER_OR_SKIP(harness);
    auto* camera = PixelCamera(32, engine::Color::FromBytes(10, 20, 30));
    camera->orthographicSize = 16;
    auto* quads = Quads("quads");
    // The camera shows 32 units of height, and 48 of width from the screen's shape, so x runs from
    // -24 to 24: this quad fills columns 0 to 3 and rows 0 to 7.
    quads->Add({-24, 8, 4, 8}, engine::Color::FromBytes(200, 100, 50));  // top left corner
    quads->Add({20, -16, 4, 2}, engine::Color::FromBytes(1, 2, 3));      // bottom right

    support::Image frame = harness.Frame();
    ASSERT_EQ(frame.rgba.size(), 48u * 32u * 4u);
    // Mismatches are counted, so that a bad frame gives one failure instead of up to 1536.
    int wrong = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 48; ++x) {
            std::array<int, 4> expected{10, 20, 30, 255};
            if (x < 4 && y < 8) expected = {200, 100, 50, 255};
            if (x >= 44 && y >= 30) expected = {1, 2, 3, 255};
            wrong += frame.At(x, y) == expected ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Counts the calls it gets; throws when asked to.
class CountingRenderer : public render_test::QuadRenderer {
  public:
    // mutable because Collect is const. It is raised before the throw, so failed calls count too.
    mutable int collected = 0;
    bool fails = false;

    void Collect(engine::DrawList& out, const engine::Camera& camera) const override {
        ++collected;
        if (fails) throw std::runtime_error("cannot build my parts");
        QuadRenderer::Collect(out, camera);
    }
};

TEST(RenderSystem, CollectsOnlyWhatACameraSeesAndInViewAndSurvivesAFailingRenderer) {
    engine::Engine engine;
    support::RenderHarness harness(engine, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64)->cullingMask = ~(1u << 3);
    auto add = [](const char* name, engine::Rect rect) {
        auto* r = engine::GameObject::Create(name)->AddComponent<CountingRenderer>();
        r->Add(rect, engine::Color::red());
        return r;
    };
    auto* seen = add("seen", {0, 0, 8, 8});
    // Lies in view, so its layer is the one reason for it to be skipped.
    auto* otherLayer = add("other layer", {-8, -8, 8, 8});
    otherLayer->gameObject()->SetLayer(3);
    auto* outside = add("outside", {100, 0, 8, 8});
    auto* failing = add("failing", {-20, 10, 8, 8});
    failing->fails = true;

    engine::LogCapture log;
    support::Image frame = harness.Frame();
    EXPECT_TRUE(seen->isVisible());
    EXPECT_EQ(frame.At(36, 28), kRed);
    EXPECT_EQ(otherLayer->collected, 0);
    EXPECT_FALSE(otherLayer->isVisible());
    EXPECT_EQ(frame.At(28, 36), kBlue);
    EXPECT_EQ(outside->collected, 0);
    EXPECT_FALSE(outside->isVisible());
    EXPECT_FALSE(failing->isVisible());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot build my parts"));

    // Visibility is the last frame's: moving into view makes it visible on the next one.
    outside->transform()->SetPosition({-100, 0, 0});
    // The rectangle that was at 100 to 108 now covers x from 0 to 8.
    harness.Frame();
    EXPECT_TRUE(outside->isVisible());
}

TEST(RenderSystem, TheInterfaceShaderClipsToItsRectangle) {
    engine::Engine engine;
    support::RenderHarness harness(engine, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    auto clipped = std::make_shared<engine::Material>(engine::Shader::Find("UI/Default"));
    clipped->SetFloat("_UseClipRect", 1.0f);
    // Minimum x and y, then maximum x and y, in world units: columns and rows 24 to 39 stay. Read
    // as a width and height, 8 would cut the quad after column 31 and (32, 32) would be blue.
    clipped->SetVector("_ClipRect", {-8, -8, 8, 8});
    render_test::Quads("ui")->Add({-16, -16, 32, 32}, engine::Color::red(), clipped);

    support::Image frame = harness.Frame();
    EXPECT_EQ(frame.At(32, 32), kRed);
    EXPECT_EQ(frame.At(24, 24), kRed);
    EXPECT_EQ(frame.At(20, 32), kBlue);  // inside the quad, outside the rectangle
    EXPECT_EQ(frame.At(32, 44), kBlue);
}

TEST(RenderSystem, AScreenTooLargeForTheGlDrawsNothingAndSaysSoOnce) {
    engine::Engine engine;
    support::RenderHarness harness(engine, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    // 1 << 20 is 1048576 pixels wide. The size is put back at the end to show that the failure
    // does not last.
    engine::Screen::SetSize(1 << 20, 16);
    engine::LogCapture log;
    support::Image frame = harness.Frame();
    harness.Frame();
    EXPECT_TRUE(frame.rgba.empty());
    EXPECT_EQ(log.Count("no off-screen frame"), 1u);
    engine::Screen::SetSize(64, 64);
    EXPECT_EQ(harness.Frame().At(0, 0), kBlue);
}

}  // namespace
