#pragma once

namespace engine {

// Where the engine's frames get their time from, and how they are paced.
class Clock {
  public:
    virtual ~Clock() = default;
    // Real seconds since the clock started.
    virtual double Realtime() const = 0;
    // Starts a frame; returns the unscaled seconds it advances by.
    virtual double BeginFrame() = 0;
    // Ends a frame, waiting out what is left of its time budget.
    virtual void EndFrame() = 0;
};

}  // namespace engine
