/*
 * Evaluates hand-made curves at times whose values can be worked out on paper: inside a segment,
 * on a key, outside the keys, and at a time that is not a number. A key lists its time, value, in
 * tangent and out tangent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

struct Point {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesAtKnownPoints) {
    // Tangents equal to the segment's slope make a straight line.
    AnimationCurve linear({{0, 0, 0, 4}, {2, 8, 4, 0}}, false);
    // Flat tangents give the smoothstep 3s² - 2s³.
    AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}}, false);
    // An out tangent of 2 adds 2 × (s³ - 2s² + s) to it.
    AnimationCurve steep({{0, 0, 0, 2}, {1, 1, 0, 0}}, false);
    // The last argument turns on stepping: a key's value holds until the next key's time is
    // reached, and the tangents play no part.
    AnimationCurve step({{0, 1, 0, 0}, {1, 0, 0, 0}, {2, 3, 0, 0}}, true);
    // For "steep middle" s is 0.5: the smoothstep gives 0.5 and the tangent adds 2 × (0.125 - 0.5
    // + 0.5) = 0.25, so 0.75.
    const Point points[] = {
        {"linear quarter", linear, 0.5f, 2.0f},
        {"linear three quarters", linear, 1.5f, 6.0f},
        {"before the first key", linear, -1.0f, 0.0f},
        {"after the last key", linear, 5.0f, 8.0f},
        {"flat quarter", flat, 0.25f, 0.15625f},
        {"flat middle", flat, 0.5f, 0.5f},
        {"steep middle", steep, 0.5f, 0.75f},
        {"step holds its key", step, 0.99f, 1.0f},
        {"step on a key", step, 1.0f, 0.0f},
        {"step in the last segment", step, 1.5f, 0.0f},
        {"step at its end", step, 2.0f, 3.0f},
        {"a time that is not a number", steep, std::nanf(""), 0.0f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(p.curve.Evaluate(p.time), p.expected, 1e-5f) << p.what;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

}  // namespace
