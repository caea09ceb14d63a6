#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// A level, rate or position set from outside: kept within [low, high]; not a number leaves the
// value as it was, so what reads back is what plays.
inline float ClampedOrKept(float value, float low, float high, float kept) {
    return std::isnan(value) ? kept : std::clamp(value, low, high);
}

}  // namespace engine
