/*
 * Opens an SDL window with an OpenGL ES 3 context and ties it to the engine through two hooks. The
 * input hook drains SDL's event queue into Input, UIInput, Screen and the engine's focus and pause
 * messages; the render hook copies the finished frame to the window and swaps. Failing to start
 * video or open the window throws, while failing to get a context only records an error and leaves
 * a window that takes input but presents nothing.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <map>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Screen.h"
#include "engine/core/UIInput.h"
#include "engine/core/WallClock.h"
#include "engine/render/RenderSystem.h"

namespace engine {

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool minimized = false;
    // What SDL was last told, so that FollowTextInput calls it only on a change.
    bool textInput = false;
    // SDL's finger ids are arbitrary; the interface numbers fingers from 0, reusing freed numbers.
    std::map<SDL_FingerID, int> fingers;

    // Gives a known finger its number and a new one the lowest number not in use: with 0 and 2
    // down, the next finger gets 1.
    int FingerPointer(SDL_FingerID finger) {
        if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
        int id = 0;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& [f, used] : fingers)
                taken = taken || used == id;
            if (!taken) break;
        }
        fingers[finger] = id;
        return id;
    }

    // The context goes before its window, and both before the video subsystem. This also runs when
    // Window's constructor throws, as sdl_ is already built by then, so the throwing paths need no
    // cleanup of their own.
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// ASCII keys share their codes; the rest are mapped one by one.
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key > 0 && key < 128) return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        // The Android back button acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        default:
            break;
    }
    // SDL numbers F1 to F12 consecutively, and this relies on KeyCode doing the same: F3 becomes
    // F1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    return KeyCode::None;
}

}  // namespace

bool Window::Available() {
    // SDL counts subsystem starts, so this start and the quit below leave a window that is already
    // open undisturbed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool any = SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return any;
}

Window::Window(Engine& engine, const std::string& title, int width, int height)
    : engine_(engine), sdl_(std::make_unique<Sdl>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    }
    // The frame is drawn off-screen and copied here: the window's own buffer needs no depth.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // The attributes must be set before the window is created, as SDL uses them for the window and
    // its context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    sdl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
    if (!sdl_->window) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    // SDL makes the new context current on this thread, which the epoxy queries below need.
    sdl_->context = SDL_GL_CreateContext(sdl_->window);
    if (!sdl_->context) {
        contextError_ = std::string("no OpenGL ES 3 context for the window: ") + SDL_GetError();
    } else if (epoxy_is_desktop_gl() || epoxy_gl_version() < 30) {
        // epoxy gives the version as ten times the major plus the minor, so 3.0 is 30. Clearing
        // the pointer makes hasContext false and Present a no-op.
        contextError_ = "the window's context is not OpenGL ES 3";
        SDL_GL_DeleteContext(sdl_->context);
        sdl_->context = nullptr;
    }
    // SDL starts with text input on; it follows UIInput::textInputWanted from here.
    SDL_StopTextInput();
    // The hooks are added last, after everything that can throw, and capture `this`, so the window
    // must stay at one address until its destructor removes them.
    inputHook_ = engine_.InputHooks().Add(0, [this] { PumpEvents(); });
    renderHook_ = engine_.RenderHooks().Add(1000, [this] { Present(); });
}

Window::~Window() {
    engine_.InputHooks().Remove(inputHook_);
    engine_.RenderHooks().Remove(renderHook_);
}

bool Window::hasContext() const {
    return sdl_->context != nullptr;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(sdl_->window);
    // SDL reports a rate of 0 when it is unknown; that and a failed query count as 60.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return 60;
    }
    return mode.refresh_rate;
}

void Window::PumpEvents() {
    // Done before polling, so a text field that gained or lost focus since the last call has its
    // setting in place for the events read now.
    FollowTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // True means the event is dealt with, even if it was deliberately dropped, so the switch
        // below sees no mouse or finger events of the kinds handled there.
        if (PointerEvent(event)) continue;
        switch (event.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_KEYDOWN:
                // Game input sees one key down per press; the interface call below gets the
                // repeats too.
                if (!event.key.repeat) Input::InjectKeyDown(ToKeyCode(event.key.keysym.sym));
                // Held keys repeat in text, as a text field expects.
                UIInput::InjectKey(ToKeyCode(event.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                UIInput::InjectText(event.text.text);
                break;
            case SDL_KEYUP:
                Input::InjectKeyUp(ToKeyCode(event.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine_.SendApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine_.SendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // This event covers both a resize by the user and one made by code. The
                        // size is in window units, the same ones PointerEvent works in.
                        Screen::SetSize(event.window.data1, event.window.data2);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        sdl_->minimized = true;
                        engine_.SendApplicationPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also sends RESTORED when a maximized window returns to normal size,
                        // so the engine is resumed only if a minimize paused it.
                        if (sdl_->minimized) engine_.SendApplicationPause(false);
                        sdl_->minimized = false;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

// Pointer events for the interface, in screen pixels from the bottom-left corner. The mouse
// SDL makes up from touches (and the touches it makes up from the mouse) are left out, so each
// press arrives once. Only the left button presses.
bool Window::PointerEvent(const SDL_Event& event) {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    auto mouse = [h](int x, int y) {
        // SDL counts rows from the top: in a window 600 high, y 0 becomes 599 and y 599 becomes 0.
        return Vector2(static_cast<float>(x), static_cast<float>(h - 1 - y));
    };
    auto finger = [w, h](const SDL_TouchFingerEvent& f) {
        // Touch positions come as fractions of the window from the top left: y 0.25 in a window
        // 600 high becomes 450.
        return Vector2(f.x * static_cast<float>(w), (1.0f - f.y) * static_cast<float>(h));
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return true;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                UIInput::InjectPress(UIInput::kMousePointerId,
                                     mouse(event.button.x, event.button.y));
            else
                UIInput::InjectRelease(UIInput::kMousePointerId,
                                       mouse(event.button.x, event.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                UIInput::InjectMove(UIInput::kMousePointerId,
                                    mouse(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            int x = 0, y = 0;
            // The scroll is placed at the mouse position SDL holds now, and a flipped wheel has
            // its sign turned back, so scrolling means the same with either setting.
            SDL_GetMouseState(&x, &y);
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            UIInput::InjectScroll(mouse(x, y), Vector2(static_cast<float>(event.wheel.x) * sign,
                                                       static_cast<float>(event.wheel.y) * sign));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            int id = sdl_->FingerPointer(event.tfinger.fingerId);
            Vector2 at = finger(event.tfinger);
            if (event.type == SDL_FINGERDOWN) {
                UIInput::InjectPress(id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                UIInput::InjectMove(id, at);
            } else {
                UIInput::InjectRelease(id, at);
                // Erased only after the release is sent, as the release needs the number; from
                // here a new finger may take it.
                sdl_->fingers.erase(event.tfinger.fingerId);
            }
            return true;
        }
        default:
            return false;
    }
}

// The system's text input (and on-screen keyboard) is on while a text field wants it.
void Window::FollowTextInput() {
    bool wanted = UIInput::textInputWanted();
    if (wanted == sdl_->textInput) return;
    sdl_->textInput = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Window::Present() {
    // Without a context there is nothing to draw to or swap.
    if (!sdl_->context) return;
    FollowVSync();
    if (const RenderSystem* render = RenderSystem::Current()) {
        int w = 0, h = 0;
        // The drawable size is in pixels and can be larger than the window size on high-density
        // displays.
        SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
        render->frame().BlitToDefault(w, h);
    } else {
        // With no render system the window is cleared to black, because the back buffer's contents
        // are undefined after a swap.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    SDL_GL_SwapWindow(sdl_->window);
}

// The swap waits for the display when the count is above 0; the wall clock then stops
// sleeping for it. A count the driver refuses turns the wait off and leaves the pacing to the
// clock.
void Window::FollowVSync() {
    int interval = Application::VSyncCount();
    if (interval == swapInterval_) return;
    // Stored before the driver is asked, so a refused count is not tried again every frame.
    swapInterval_ = interval;
    bool blocks = interval > 0 && SDL_GL_SetSwapInterval(interval) == 0;
    if (!blocks) SDL_GL_SetSwapInterval(0);
    // Any other kind of clock is left alone. The wall clock is told the actual outcome, so a
    // refused count is reported as not blocking.
    if (auto* clock = dynamic_cast<WallClock*>(&engine_.clock())) clock->SetSwapBlocks(blocks);
}

}  // namespace engine
