#pragma once

#include <memory>
#include <string>

union SDL_Event;

namespace engine {

class Engine;

// The SDL2 window of windowed runs: turns window and keyboard events into the engine's input,
// pointer, touch and text events into the interface's (UIInput), window events into focus,
// pause and quit events, and presents the frame of the engine's render phase on an
// OpenGL ES 3 context of its own. Without that context it still pumps events, and the run goes
// on without rendering. Its swap interval follows Application's vsync count.
class Window {
  public:
    // True when a video device can be opened (a display is there).
    static bool Available();

    // Throws std::runtime_error with SDL's message when the window cannot be made.
    Window(Engine& engine, const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int RefreshRate() const;
    // The GL context is there and current; contextError() says why not.
    bool hasContext() const;
    const std::string& contextError() const { return contextError_; }

  private:
    struct Sdl;

    void PumpEvents();
    bool PointerEvent(const SDL_Event& event);
    void FollowTextInput();
    void Present();
    void FollowVSync();

    Engine& engine_;
    std::unique_ptr<Sdl> sdl_;
    int inputHook_ = 0;
    int renderHook_ = 0;
    std::string contextError_;
    int swapInterval_ = -1;  // none set yet
};

}  // namespace engine
