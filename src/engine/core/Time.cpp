/*
 * Advances scaled and unscaled time together in BeginFrame, while the two real-time reads ask the
 * clock given to Reset and return 0 without one.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    state_.timeScale = std::max(0.0f, scale);
}

double Time::realtimeSinceStartup() {
    return state_.clock ? state_.clock->Realtime() : 0.0;
}

double Time::wallTimeSinceStartup() {
    return state_.clock ? state_.clock->WallTime() : 0.0;
}

void Time::Reset(const Clock* clock) {
    state_ = TimeState{};
    state_.clock = clock;
}

void Time::BeginFrame(double unscaledDelta) {
    state_.unscaledDeltaTime = unscaledDelta;
    state_.unscaledTime += unscaledDelta;
    // At a scale of 0.5, a 0.02 s frame moves scaled time by 0.01 s; at 0 it stands still while
    // frameCount goes on.
    state_.deltaTime = unscaledDelta * state_.timeScale;
    state_.time += state_.deltaTime;
    ++state_.frameCount;
}

}  // namespace engine
