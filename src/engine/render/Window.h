#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;

// The SDL2 window of windowed runs: turns window and keyboard events into the engine's input,
// focus, pause and quit events, and presents a frame from the engine's render phase.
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

  private:
    struct Sdl;

    void PumpEvents();
    void Present();

    Engine& engine_;
    std::unique_ptr<Sdl> sdl_;
    int inputHook_ = 0;
    int renderHook_ = 0;
};

}  // namespace engine
