#pragma once

#include <chrono>

namespace engine {

// Where the engine's frames get their time from, and how they are paced.
class Clock {
  public:
    virtual ~Clock() = default;
    // Real seconds since the clock started, as the frames count them: the fixed-step clock
    // counts its steps.
    virtual double Realtime() const = 0;
    // Wall-clock seconds since the clock started, whatever paces the frames: what happens
    // outside the frames (a transfer, its speed) is measured by this.
    virtual double WallTime() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    }
    // Starts a frame; returns the unscaled seconds it advances by.
    virtual double BeginFrame() = 0;
    // Ends a frame, waiting out what is left of its time budget.
    virtual void EndFrame() = 0;

  private:
    std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
};

}  // namespace engine
