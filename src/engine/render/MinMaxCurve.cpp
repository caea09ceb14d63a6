/*
 * Evaluates a particle value that is a constant, a range or a keyed curve, according to its mode.
 * Between and Over build the last two, and Over sorts the keys that Evaluate later searches by
 * bisection.
 */
#include "engine/render/MinMaxCurve.h"

#include <algorithm>

namespace engine {

MinMaxCurve MinMaxCurve::Between(float min, float max) {
    MinMaxCurve c;
    c.mode = Mode::TwoConstants;
    c.constantMin = min;
    c.constantMax = max;
    return c;
}

MinMaxCurve MinMaxCurve::Over(std::vector<Key> keys, float multiplier) {
    MinMaxCurve c;
    c.mode = Mode::Curve;
    // Stable, so keys with equal times keep their given order, and two of them make a step: the
    // later one holds from that time on.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    c.keys = std::move(keys);
    c.curveMultiplier = multiplier;
    return c;
}

float MinMaxCurve::Evaluate(float time, float random) const {
    switch (mode) {
        case Mode::TwoConstants:
            // From 2 to 6 with random 0.25 gives 3.
            return constantMin + (constantMax - constantMin) * random;
        case Mode::Curve: {
            if (keys.empty()) return curveMultiplier;
            // The first key strictly after `time`. With keys (0, 1) and (1, 3) and time 0.25, f is
            // 0.25 and the value 1.5 before the multiplier.
            auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                         [](float t, const Key& k) { return t < k.time; });
            if (next == keys.begin()) return keys.front().value * curveMultiplier;
            if (next == keys.end()) return keys.back().value * curveMultiplier;
            const Key& a = *(next - 1);
            float span = next->time - a.time;
            float f = span > 0.0f ? (time - a.time) / span : 0.0f;
            return (a.value + (next->value - a.value) * f) * curveMultiplier;
        }
        case Mode::Constant:
            break;
    }
    return constantMax;
}

float MinMaxCurve::Max() const {
    switch (mode) {
        case Mode::TwoConstants:
            return std::max(constantMin, constantMax);
        case Mode::Curve: {
            // A curve without keys counts as a flat 1, matching Evaluate, which then returns the
            // bare multiplier.
            float m = keys.empty() ? 1.0f : keys.front().value;
            for (const Key& k : keys)
                m = std::max(m, k.value);
            return m * curveMultiplier;
        }
        case Mode::Constant:
            break;
    }
    return constantMax;
}

}  // namespace engine
