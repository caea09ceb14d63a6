#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "RenderScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/UIInput.h"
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

// Mouse, touch and text events of the pump reach the interface's input in bottom-left screen
// pixels, fingers numbered from 0, and the mouse SDL makes up from touches is left out.
TEST(Window, PointerTouchAndTextEventsReachTheInterface) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Engine engine(std::make_unique<engine::WallClock>());
    if (!engine::Window::Available()) GTEST_SKIP() << "SDL has no off-screen video driver here";
    [[maybe_unused]] DriverLeaksIgnored driver;
    engine::Window window(engine, "larkspin test", 64, 48);
    std::vector<engine::PointerInput> seen;
    std::vector<engine::KeyboardInput> typed;
    // Where the event system would take them.
    engine.InputHooks().Add(100, [&] {
        engine::UIInput::TakeEvents();
        seen = engine::UIInput::pointerEvents();
        typed = engine::UIInput::keyboardEvents();
    });

    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 5;
    push(e);
    e.button.which = SDL_TOUCH_MOUSEID;
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    push(e);
    e.tfinger.fingerId = 78;
    push(e);
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 77;
    push(e);
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 79;
    push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "hé", sizeof(e.text.text));
    push(e);
    engine.RunFrame();

    using Kind = engine::PointerInput::Kind;
    struct Expected {
        Kind kind;
        int id;
        float x, y;
    };
    const Expected expected[] = {{Kind::Press, -1, 10, 42},
                                 {Kind::Press, 0, 32, 36},
                                 {Kind::Press, 1, 32, 36},
                                 {Kind::Release, 0, 32, 36},
                                 {Kind::Press, 0, 32, 36}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, expected[i].kind) << i;
        EXPECT_EQ(seen[i].pointerId, expected[i].id) << i;
        EXPECT_FLOAT_EQ(seen[i].position.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(seen[i].position.y, expected[i].y) << i;
    }
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(typed[0].text, "hé");

    EXPECT_FALSE(SDL_IsTextInputActive());
    engine::UIInput::SetTextInputWanted(true);
    engine.RunFrame();
    EXPECT_TRUE(SDL_IsTextInputActive());
    engine::UIInput::SetTextInputWanted(false);
    engine.RunFrame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
