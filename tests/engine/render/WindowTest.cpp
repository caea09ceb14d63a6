#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "RenderScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/render/RenderSystem.h"

#if defined(__SANITIZE_ADDRESS__)
#define LARKSPIN_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LARKSPIN_LEAK_CHECKS 1
#endif
#endif
#ifdef LARKSPIN_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// SDL unloads the GL driver with the last GL window, and Mesa's driver does not free all it
// allocated, so under the leak checker what this thread allocates while a window lives is
// left out of the leak report (address checks still run).
struct DriverLeaksIgnored {
#ifdef LARKSPIN_LEAK_CHECKS
    __lsan::ScopedDisabler disabler;
#endif
};

// A window on SDL's off-screen video driver: a real SDL window and ES 3 context without a
// display, so the windowed path runs where CI runs.
TEST(Window, DrawsOnItsOwnContextAndFollowsAResize) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Engine engine(std::make_unique<engine::WallClock>());
    if (!engine::Window::Available()) GTEST_SKIP() << "SDL has no off-screen video driver here";
    engine::Screen::SetSize(64, 48);
    {
        [[maybe_unused]] DriverLeaksIgnored driver;
        engine::Window window(engine, "larkspin test", 64, 48);
        if (!window.hasContext()) GTEST_SKIP() << window.contextError();
        engine::RenderSystem render(engine);
        render_test::PixelCamera(48, engine::Color::red());

        engine.RunFrame();
        int w = 0, h = 0;
        auto rgba = render.ReadFrame(w, h);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 48);
        ASSERT_FALSE(rgba.empty());
        EXPECT_EQ(rgba[0], std::byte{255});
        EXPECT_EQ(rgba[2], std::byte{0});

        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        resized.window.data1 = 80;
        resized.window.data2 = 40;
        SDL_PushEvent(&resized);
        engine.RunFrame();
        render.ReadFrame(w, h);
        EXPECT_EQ(engine::Screen::width(), 80);
        EXPECT_EQ(w, 80);
        EXPECT_EQ(h, 40);
    }
    engine::Screen::LoadSettings();
}

}  // namespace
