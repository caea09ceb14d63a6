/*
 * Evaluates a particle colour that is constant, blended between two colours or read from a keyed
 * gradient. Over sorts the keys, and Evaluate relies on that order for its binary search.
 */
#include "engine/render/MinMaxGradient.h"

#include <algorithm>

namespace engine {

MinMaxGradient MinMaxGradient::Between(engine::Color min, engine::Color max) {
    MinMaxGradient g;
    g.mode = Mode::TwoColors;
    g.colorMin = min;
    g.colorMax = max;
    return g;
}

MinMaxGradient MinMaxGradient::Over(std::vector<Key> keys) {
    MinMaxGradient g;
    g.mode = Mode::Gradient;
    // Keys at the same time stay in the order given, which makes a hard edge between their
    // colours.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    g.keys = std::move(keys);
    return g;
}

engine::Color MinMaxGradient::Evaluate(float time, float random) const {
    switch (mode) {
        case Mode::TwoColors:
            // One `random` drives all channels, so the pick lies on the straight line between the
            // two colours.
            return engine::Color::LerpUnclamped(colorMin, colorMax, random);
        case Mode::Gradient: {
            if (keys.empty()) return engine::Color::white();
            // Times before the first key or from the last one on take that key's colour; between
            // keys at 0.2 and 0.6, time 0.3 blends a quarter of the way.
            auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                         [](float t, const Key& k) { return t < k.time; });
            if (next == keys.begin()) return keys.front().color;
            if (next == keys.end()) return keys.back().color;
            const Key& a = *(next - 1);
            float span = next->time - a.time;
            return engine::Color::LerpUnclamped(a.color, next->color,
                                                span > 0.0f ? (time - a.time) / span : 0.0f);
        }
        case Mode::Color:
            break;
    }
    return colorMax;
}

}  // namespace engine
