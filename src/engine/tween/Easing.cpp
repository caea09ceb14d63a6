/*
 * Turns elapsed time into the eased fraction of a tween's change, where 0 is the start value and 1
 * the end value. Evaluate divides time by duration and picks a formula by curve; the power,
 * elastic and bounce families go through helpers. The fraction is not clamped in general, so
 * Linear at 3 of 2 seconds gives 1.5. Back and elastic curves may leave the 0 to 1 range on the
 * way. Nothing is stored between calls.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

// Four parabolas joined where each reaches 1. Subtracting from x centres a piece on its lowest
// point, and the added constant is the height there: the second piece bottoms out at 0.75 when x
// is 1.5 / 2.75, about 0.545.
float OutBounce(float x) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (x < 1.0f / d) return n * x * x;
    if (x < 2.0f / d) {
        x -= 1.5f / d;
        return n * x * x + 0.75f;
    }
    if (x < 2.5f / d) {
        x -= 2.25f / d;
        return n * x * x + 0.9375f;
    }
    x -= 2.625f / d;
    return n * x * x + 0.984375f;
}

// Amplitude below 1 would not reach the end value; it is lifted to 1 as the classic curves do.
float ElasticShift(float& amplitude, float period) {
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    // Picks the shift at which amplitude times the sine is exactly 1, so the out curve starts at
    // 0. For amplitude 1 this equals the quarter period returned above.
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float Elastic(Ease ease, float t, float d, float a, float p) {
    // The ends are returned exactly because the decaying wave has not quite died out there: the
    // out formula with amplitude 1 and the default period would end near 1.0005.
    if (t <= 0.0f) return 0.0f;
    if (t >= d) return 1.0f;
    const float x = t / d;
    if (ease == Ease::InOutElastic) {
        if (p == 0.0f) p = d * 0.45f;
        const float s = ElasticShift(a, p);
        const float u = 2.0f * x - 1.0f;
        // At the midpoint u is 0 and the wave is -1 / a, so both halves meet at 0.5.
        const float wave = std::sin((u * d - s) * kTwoPi / p);
        if (u < 0.0f) return -0.5f * a * std::exp2(10.0f * u) * wave;
        return 0.5f * a * std::exp2(-10.0f * u) * wave + 1.0f;
    }
    if (p == 0.0f) p = d * 0.3f;
    const float s = ElasticShift(a, p);
    if (ease == Ease::InElastic) {
        const float u = x - 1.0f;
        return -(a * std::exp2(10.0f * u) * std::sin((u * d - s) * kTwoPi / p));
    }
    return a * std::exp2(-10.0f * x) * std::sin((x * d - s) * kTwoPi / p) + 1.0f;
}

// Relies on each family being declared as In, Out, InOut in a row: the distance from its In member
// picks the formula. InOutQuad gives 0.125 at x = 0.25 and 0.875 at x = 0.75.
float Power(Ease in, Ease ease, float x, int power) {
    const int kind = static_cast<int>(ease) - static_cast<int>(in);
    if (kind == 0) return std::pow(x, static_cast<float>(power));
    if (kind == 1) return 1.0f - std::pow(1.0f - x, static_cast<float>(power));
    if (x < 0.5f) return std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(x, power);
    return 1.0f - std::pow(-2.0f * x + 2.0f, static_cast<float>(power)) / 2.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude,
                       float period) {
    // A tween without length is at its end at once; this also keeps the division below from
    // dividing by zero.
    if (duration <= 0.0f) return 1.0f;
    const float x = time / duration;
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return x;
        case Ease::InSine:
            return 1.0f - std::cos(x * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(x * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * x) - 1.0f);
        case Ease::InQuad:
        case Ease::OutQuad:
        case Ease::InOutQuad:
            return Power(Ease::InQuad, ease, x, 2);
        case Ease::InCubic:
        case Ease::OutCubic:
        case Ease::InOutCubic:
            return Power(Ease::InCubic, ease, x, 3);
        case Ease::InQuart:
        case Ease::OutQuart:
        case Ease::InOutQuart:
            return Power(Ease::InQuart, ease, x, 4);
        case Ease::InQuint:
        case Ease::OutQuint:
        case Ease::InOutQuint:
            return Power(Ease::InQuint, ease, x, 5);
        case Ease::InExpo:
            // The formula gives 2^-10, about 0.001, at x = 0, so the start is set to 0 by hand.
            // OutExpo does the same at its end.
            return x <= 0.0f ? 0.0f : std::exp2(10.0f * (x - 1.0f));
        case Ease::OutExpo:
            return x >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * x);
        case Ease::InOutExpo:
            if (x <= 0.0f) return 0.0f;
            if (x >= 1.0f) return 1.0f;
            if (x < 0.5f) return 0.5f * std::exp2(20.0f * x - 10.0f);
            return 1.0f - 0.5f * std::exp2(-20.0f * x + 10.0f);
        case Ease::InCirc:
            // The max keeps the root's argument from going below zero, and the result from
            // becoming NaN, when x lies outside 0 to 1.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - x * x));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1.0f - (x - 1.0f) * (x - 1.0f)));
        case Ease::InOutCirc:
            if (x < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * x * x)));
            return 0.5f *
                   (std::sqrt(std::max(0.0f, 1.0f - (2.0f * x - 2.0f) * (2.0f * x - 2.0f))) + 1.0f);
        case Ease::InBack:
            // Dips below the start first: with an overshoot of 1.70158, x = 0.5 gives about
            // -0.088.
            return x * x * ((s + 1.0f) * x - s);
        case Ease::OutBack: {
            const float u = x - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            const float k = s * 1.525f;
            if (x < 0.5f) {
                const float u = 2.0f * x;
                return 0.5f * (u * u * ((k + 1.0f) * u - k));
            }
            const float u = 2.0f * x - 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(ease, time, duration, s, period);
        case Ease::InBounce:
            // The out curve turned round in both time and value.
            return 1.0f - OutBounce(1.0f - x);
        case Ease::OutBounce:
            return OutBounce(x);
        case Ease::InOutBounce:
            if (x < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * x));
            return 0.5f * OutBounce(2.0f * x - 1.0f) + 0.5f;
    }
    // Reached only by a number that is no member of Ease, which then reads as linear.
    return x;
}

}  // namespace engine
