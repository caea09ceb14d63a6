/*
 * Measures frame times on a steady clock and sleeps away what is left of each frame. BeginFrame
 * must come first, since EndFrame counts the budget from the frameStart_ it sets.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <thread>

#include "engine/core/Application.h"

namespace engine {

WallClock::WallClock() : frameStart_(SteadyClock::now()) {}

double WallClock::Realtime() const {
    return WallTime();
}

double WallClock::BeginFrame() {
    SteadyClock::time_point now = SteadyClock::now();
    double delta = std::chrono::duration<double>(now - frameStart_).count();
    frameStart_ = now;
    // Only the result is capped: after a 2 s stall it is 1/3, and the rest is not carried over.
    return std::min(delta, maxDelta);
}

double WallClock::FrameBudget() const {
    int vsync = Application::VSyncCount();
    if (vsync > 0 && swapBlocks_) return 0.0;
    // A count of 2 at 60 Hz gives 2/60, about 33 ms.
    if (vsync > 0 && refreshRate_ > 0) return static_cast<double>(vsync) / refreshRate_;
    int fps = Application::TargetFrameRate();
    return fps > 0 ? 1.0 / fps : 0.0;
}

void WallClock::EndFrame() {
    double budget = FrameBudget();
    if (budget <= 0.0) return;
    std::this_thread::sleep_until(frameStart_ + std::chrono::duration_cast<SteadyClock::duration>(
                                                    std::chrono::duration<double>(budget)));
}

}  // namespace engine
