#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

// A particle colour: a constant, a random pick between two colours, or a gradient over a
// normalised time, linear between its keys.
struct MinMaxGradient {
    enum class Mode { Color = 0, Gradient = 1, TwoColors = 2 };
    struct Key {
        float time = 0.0f;
        engine::Color color;
    };

    Mode mode = Mode::Color;
    engine::Color colorMin = engine::Color::white();
    engine::Color colorMax = engine::Color::white();  // also the constant
    std::vector<Key> keys;                            // by time

    MinMaxGradient() = default;
    MinMaxGradient(engine::Color c) : colorMin(c), colorMax(c) {}  // NOLINT
    static MinMaxGradient Between(engine::Color min, engine::Color max);
    static MinMaxGradient Over(std::vector<Key> keys);

    engine::Color Evaluate(float time, float random) const;
};

}  // namespace engine
