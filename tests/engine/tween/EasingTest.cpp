/*
 * These tests sample the easing curves as plain functions from elapsed time and duration to
 * progress. General rules, such as both ends and the middle, are checked across many curves, then
 * single points against closed forms. The rest cover the overshoot and period parameters and a
 * zero duration.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"

namespace {

using engine::Ease;
using engine::Easing;

constexpr float kS = Easing::kDefaultOvershoot;

// Takes a fraction of the way and evaluates it over a duration of 2, so a curve that forgot to
// divide by the duration would fail: x = 0.5 becomes time 1 of 2.
float At(Ease ease, float x) {
    return Easing::Evaluate(ease, x * 2.0f, 2.0f, kS, 0.0f);
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Covers the enum values below Custom, so a curve added before it is tested without a change
    // here.
    for (int e = 0; e < static_cast<int>(Ease::Custom); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(At(ease, 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(At(ease, 1.0f), 1.0f, 1e-5f) << e;
    }
}

TEST(EasingTest, InOutCurvesPassHalfWayAtTheMiddle) {
    for (Ease ease :
         {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(At(ease, 0.5f), 0.5f, 1e-5f) << static_cast<int>(ease);
}

// Values worked out by hand from each curve's closed form.
TEST(EasingTest, KnownValuesInside) {
    struct Case {
        Ease ease;
        float x;
        float expected;
    };
    // For example InOutQuint at 0.75 is 1 - 16 x 0.25^5 = 0.984375, and InBounce at 0.5 is 1 -
    // 0.765625 = 0.234375, the mirror of OutBounce. The last row sits where the first bounce
    // reaches 1, on the border between two pieces of the curve.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        // x²((s+1)x − s) at x = 0.5: the back curve dips below the start.
        {Ease::InBack, 0.5f, 0.25f * ((kS + 1.0f) * 0.5f - kS)},
        {Ease::OutBack, 0.5f, 1.0f - 0.25f * ((kS + 1.0f) * 0.5f - kS)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(At(c.ease, c.x), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.x;
}

TEST(EasingTest, BackDipsBelowZeroAndOvershootIsAParameter) {
    EXPECT_LT(At(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(At(Ease::OutBack, 0.8f), 1.0f);
    // With no overshoot the back curve is plain x cubed, 0.125 at 0.5.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 1.0f, 0.0f, 0.0f), 0.125f, 1e-6f);
}

TEST(EasingTest, ElasticOvershootsAndItsPeriodChangesTheWave) {
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f, 1.0f, 1.0f, 0.3f), 1.0f);
    // The two calls differ only in the period, 0.3 against 0.5.
    EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.3f, 1.0f, 1.0f, 0.3f),
              Easing::Evaluate(Ease::OutElastic, 0.3f, 1.0f, 1.0f, 0.5f));
}

TEST(EasingTest, ZeroDurationIsAtTheEnd) {
    // Time 0 of 0 must not become a division giving NaN; the tween counts as finished.
    EXPECT_EQ(Easing::Evaluate(Ease::InQuad, 0.0f, 0.0f, kS, 0.0f), 1.0f);
}

}  // namespace
