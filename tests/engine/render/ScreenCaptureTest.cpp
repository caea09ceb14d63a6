/*
 * Checks when a requested screen capture is delivered, which pixels it carries and what stands in
 * for it when no usable frame can be read. The first tests put a fake frame reader in place and
 * run the engine for a few frames; the next two make requests with no engine, and the last
 * captures a really rendered frame. The reader and the screen size are global and outlive a test,
 * so the tests that change them put them back.
 */
#include "engine/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "RenderScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "support/RenderHarness.h"
#include "support/TempFolder.h"

namespace {

using engine::Camera;
using engine::ScreenCapture;
using engine::Texture2D;
using engine::TextureFormat;

// Gives the pixels as integers, to compare with plain number lists. There are four entries a pixel
// even for an RGB24 texture, so a 2x1 capture gives eight.
std::vector<uint8_t> Bytes(const Texture2D& t) {
    std::vector<uint8_t> out;
    for (std::byte b : t.pixels())
        out.push_back(std::to_integer<uint8_t>(b));
    return out;
}

// A 2x1 frame whose first pixel's red channel is the frame it was drawn in; alpha is never 255,
// so a capture that kept it would show.
struct FakeRenderer {
    uint8_t drawnIn = 0;
    // Shows whether frames nobody asked for are read back: five frames with one request must leave
    // it at 1.
    int reads = 0;

    explicit FakeRenderer(engine::Engine& engine) {
        // This hook and the reader below both hold `this`, so the object must stay where it is
        // while frames run.
        engine.RenderHooks().Add(
            0, [this] { drawnIn = static_cast<uint8_t>(engine::Time::frameCount()); });
        ScreenCapture::SetFrameReader([this](int& width, int& height) {
            ++reads;
            width = 2;
            height = 1;
            return std::vector<std::byte>{std::byte{drawnIn}, std::byte{20}, std::byte{30},
                                          std::byte{40},      std::byte{50}, std::byte{60},
                                          std::byte{70},      std::byte{80}};
        });
    }
    // The reader is global; left in place it would hold a dangling `this` when the next test
    // captures.
    ~FakeRenderer() { ScreenCapture::SetFrameReader({}); }
};

// The request comes in the input phase of frame 3, before that frame is drawn, so serving it must
// wait for the render phase.
TEST(ScreenCapture, RequestIsServedWithTheFrameItWasAskedIn) {
    engine::Engine engine;
    FakeRenderer renderer(engine);
    std::vector<std::shared_ptr<Texture2D>> got;
    int64_t askedIn = 0;
    engine.InputHooks().Add(0, [&] {
        if (engine::Time::frameCount() != 3) return;
        askedIn = engine::Time::frameCount();
        ScreenCapture::Request([&](std::shared_ptr<Texture2D> t) { got.push_back(std::move(t)); });
        // Here `drawnIn` is still 2, so a capture served at once would show the previous frame.
        EXPECT_TRUE(got.empty()) << "served before the frame was drawn";
    });
    // Two frames run after the request, so a second delivery or a needless read would show in the
    // counts below.
    engine.RunFrames(5);

    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(askedIn, 3);
    const Texture2D& t = *got[0];
    EXPECT_EQ(t.format(), TextureFormat::RGB24);
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 1);
    // The leading 3 is the frame number; the reader's alphas, 40 and 80, both come out as 255.
    EXPECT_EQ(Bytes(t), (std::vector<uint8_t>{3, 20, 30, 255, 50, 60, 70, 255}));
    EXPECT_EQ(renderer.reads, 1);
}

// The first request is made before any frame and is served by frame 1. The second is made inside
// that callback and must not be served in the same pass, or the list would read 1, 1.
TEST(ScreenCapture, RequestAtTheEndOfAFrameWaitsForTheNextOne) {
    engine::Engine engine;
    FakeRenderer renderer(engine);
    std::vector<uint8_t> servedWith;
    ScreenCapture::Request([&](std::shared_ptr<Texture2D> first) {
        servedWith.push_back(Bytes(*first)[0]);
        ScreenCapture::Request(
            [&](std::shared_ptr<Texture2D> second) { servedWith.push_back(Bytes(*second)[0]); });
    });
    engine.RunFrames(3);
    EXPECT_EQ(servedWith, (std::vector<uint8_t>{1, 2}));
}

TEST(ScreenCapture, WithoutAFrameTheCaptureIsBlackOfTheScreenSizeWithOneWarning) {
    struct Case {
        const char* label;
        ScreenCapture::FrameReader reader;
    };
    const Case cases[] = {
        {"no reader", {}},
        {"empty frame",
         [](int& w, int& h) {
             w = h = 4;
             return std::vector<std::byte>{};
         }},
        {"size mismatch",
         [](int& w, int& h) {
             // 4 x 4 pixels need 64 bytes and this gives 48, one row short.
             w = 4;
             h = 4;
             return std::vector<std::byte>(4 * 3 * 4);
         }},
        {"no size",
         [](int& w, int& h) {
             w = h = 0;
             return std::vector<std::byte>(16);
         }},
    };
    // No reader above reports 6 x 4, so a capture of that size can only have taken it from the
    // screen.
    engine::Screen::SetSize(6, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScreenCapture::SetFrameReader(c.reader);
        // A new log for each case: every unusable frame must warn once, not just the first.
        engine::LogCapture log;
        std::shared_ptr<Texture2D> t;
        ScreenCapture::Request([&](std::shared_ptr<Texture2D> got) { t = std::move(got); });
        ASSERT_TRUE(t) << "without an engine the request is served at once";
        EXPECT_EQ(t->format(), TextureFormat::RGB24);
        EXPECT_EQ(t->width(), 6);
        EXPECT_EQ(t->height(), 4);
        std::vector<uint8_t> opaqueBlack;
        for (int i = 0; i < 6 * 4; ++i)
            opaqueBlack.insert(opaqueBlack.end(), {0, 0, 0, 255});
        EXPECT_EQ(Bytes(*t), opaqueBlack);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the capture is black"));
    }
    ScreenCapture::SetFrameReader({});
    engine::Screen::SetSize(1280, 720);
}

TEST(ScreenCapture, SavesTheCaptureAsAnOpaquePng) {
    support::TempFolder dir;
    engine::Screen::SetSize(3, 2);
    ScreenCapture::SaveAsPng(dir / "new" / "shot.png");
    // Put back before the checks, so a failed ASSERT cannot leave the small size to later tests.
    engine::Screen::SetSize(1280, 720);

    std::ifstream in(dir / "new" / "shot.png", std::ios::binary);
    std::vector<std::byte> png;
    // `get` keeps bytes that look like whitespace. A file that did not open leaves `png` empty,
    // and the ASSERT below stops the test.
    for (char c; in.get(c);)
        png.push_back(static_cast<std::byte>(c));
    // 8 bytes of signature, 4 of length, 4 of chunk type, 4 of width, 4 of height and 1 of bit
    // depth come before it.
    constexpr size_t kColourType = 25;  // in the header chunk; 2 is RGB without alpha
    ASSERT_GT(png.size(), kColourType);
    EXPECT_EQ(std::to_integer<int>(png[kColourType]), 2);
    auto decoded = Texture2D::FromPng(png);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    std::vector<uint8_t> opaqueBlack;
    for (int i = 0; i < 6; ++i)
        opaqueBlack.insert(opaqueBlack.end(), {0, 0, 0, 255});
    EXPECT_EQ(Bytes(*decoded), opaqueBlack);
}

// The render system's frame, captured through the reader it sets, the frame it was asked in:
// each screen point the camera gives for a world point shows what was drawn there, and the
// background is this frame's.
TEST(ScreenCapture, ARenderedFrameShowsWhatTheCameraPutAtEachScreenPoint) {
    engine::Engine engine;
    support::RenderHarness harness(engine, 64, 48);
    RENDER_OR_SKIP(harness);
    Camera* camera = render_test::PixelCamera(48);
    render_test::Quads("quad")->Add({8, 4, 6, 5}, engine::Color::red());
    std::shared_ptr<Texture2D> shot;
    engine.InputHooks().Add(0, [&] {
        if (engine::Time::frameCount() != 2) return;
        // Changed in the same frame as the request, so a capture of frame 1 would show the old
        // background.
        camera->backgroundColor = engine::Color::green();
        ScreenCapture::Request([&](std::shared_ptr<Texture2D> t) { shot = std::move(t); });
    });
    engine.RunFrames(3);

    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->format(), TextureFormat::RGB24);
    ASSERT_EQ(shot->width(), 64);
    ASSERT_EQ(shot->height(), 48);
    struct Case {
        engine::Vector3 world;
        engine::Color seen;
    };
    // Two points lie on the quad, the second near a corner, and one lies just past its right side.
    // (-10, -6) is the first point mirrored through the origin, so a picture turned half round
    // would show red there.
    for (Case c :
         {Case{{10, 6, 0}, engine::Color::red()}, Case{{8.5f, 8.5f, 0}, engine::Color::red()},
          Case{{-10, -6, 0}, engine::Color::green()}, Case{{15, 6, 0}, engine::Color::green()}}) {
        engine::Vector3 at = camera->WorldToScreenPoint(c.world);
        SCOPED_TRACE(testing::Message() << "screen point " << at.x << ", " << at.y);
        EXPECT_EQ(shot->GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)), c.seen);
    }
}

}  // namespace
