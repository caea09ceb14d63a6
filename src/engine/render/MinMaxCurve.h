#pragma once

#include <vector>

namespace engine {

// A particle value: a constant, a random pick between two constants, or a curve over a
// normalised time (the system's cycle for start values, the particle's life for values over
// lifetime). Curves are linear between their keys and hold the end keys' values outside them.
struct MinMaxCurve {
    enum class Mode { Constant = 0, Curve = 1, TwoConstants = 3 };
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    Mode mode = Mode::Constant;
    float constantMin = 0.0f;
    float constantMax = 0.0f;  // also the constant
    std::vector<Key> keys;     // by time
    float curveMultiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}  // NOLINT
    static MinMaxCurve Between(float min, float max);
    static MinMaxCurve Over(std::vector<Key> keys, float multiplier = 1.0f);

    // `time` in [0, 1]; `random` in [0, 1) picks between two constants.
    float Evaluate(float time, float random) const;
    // The largest value it can take (for bounds).
    float Max() const;
};

}  // namespace engine
