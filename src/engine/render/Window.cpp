/*
 * Opens an SDL window with a renderer and ties both to the engine's frame through two hooks. The
 * input hook drains SDL's event queue and passes on keys, focus, pause and quit; the render hook
 * clears the window and shows it. The SDL handles sit in one owned struct, which outlives the
 * hooks because the destructor removes those first.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"

namespace engine {

// Owns the SDL handles apart from Window, so they are released even when the Window constructor
// throws: sdl_ is already built by then and gets destroyed, while ~Window does not run.
struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool minimized = false;

    ~Sdl() {
        // The renderer goes before the window it draws into. Either is null when construction
        // stopped early.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// ASCII keys share their codes; the rest are mapped one by one.
KeyCode ToKeyCode(SDL_Keycode key) {
    // The letter a is 97 in SDL and comes out as code 97; 0, SDL's unknown key, ends up as None.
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
        // Android's back button arrives as this key.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        default:
            break;
    }
    // SDL numbers F1 to F12 without gaps, so the offset carries over: F5 is SDLK_F1 + 4 and
    // becomes KeyCode::F1 + 4. KeyCode must keep the same unbroken run.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    return KeyCode::None;
}

}  // namespace

bool Window::Available() {
    // Video is started only to ask the question. SDL counts the starts, so the quit below does not
    // take video away from a window that is already open.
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
    sdl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, SDL_WINDOW_RESIZABLE);
    if (!sdl_->window) {
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
    sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, 0);
    if (!sdl_->renderer) {
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    // Registered last: a throw above then leaves no hook pointing at an object that was never
    // finished.
    inputHook_ = engine_.InputHooks().Add(0, [this] { PumpEvents(); });
    renderHook_ = engine_.RenderHooks().Add(1000, [this] { Present(); });
}

Window::~Window() {
    engine_.InputHooks().Remove(inputHook_);
    engine_.RenderHooks().Remove(renderHook_);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(sdl_->window);
    // SDL gives a rate of 0 when it does not know it. That and a failed query both yield 60, so
    // the result is positive.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return 60;
    }
    return mode.refresh_rate;
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_KEYDOWN:
                // A held key sends repeated key-downs; these are dropped, so holding it injects
                // one press.
                if (!event.key.repeat) Input::InjectKeyDown(ToKeyCode(event.key.keysym.sym));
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
                    case SDL_WINDOWEVENT_MINIMIZED:
                        sdl_->minimized = true;
                        engine_.SendApplicationPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also reports a restore when a maximized window returns to normal
                        // size, so the resume is sent only after a minimize.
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

void Window::Present() {
    // SDL leaves the back buffer undefined after a present, so the whole of it is cleared for
    // every frame.
    SDL_SetRenderDrawColor(sdl_->renderer, 24, 28, 36, 255);
    SDL_RenderClear(sdl_->renderer);
    SDL_RenderPresent(sdl_->renderer);
}

}  // namespace engine
