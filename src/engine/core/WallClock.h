#pragma once

#include <chrono>

#include "engine/core/Clock.h"

namespace engine {

// The clock of windowed runs: real time, frames paced by sleeping to Application's target frame
// rate, or to the display rate divided by the vsync count when that is above 0. A frame never
// advances by more than maxDelta, so a stall does not throw the game clock forward.
class WallClock : public Clock {
  public:
    WallClock();

    double Realtime() const override;
    double BeginFrame() override;
    void EndFrame() override;

    // The display's refresh rate, used with a vsync count; 60 until the window layer says.
    void SetRefreshRate(int hz) { refreshRate_ = hz; }
    // Set by the window while its buffer swap waits for the display (a swap interval above 0):
    // frames paced by vsync then sleep no more on top of the swap.
    void SetSwapBlocks(bool blocks) { swapBlocks_ = blocks; }
    static constexpr double maxDelta = 1.0 / 3.0;

  private:
    using SteadyClock = std::chrono::steady_clock;

    // Seconds one frame should take; 0 when frames are not paced.
    double FrameBudget() const;

    SteadyClock::time_point frameStart_;
    int refreshRate_ = 60;
    bool swapBlocks_ = false;
};

}  // namespace engine
