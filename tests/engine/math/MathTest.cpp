/*
 * Pins down the conventions of the math types, on which code that uses them relies: axis
 * directions, rotation order, angle ranges, clamping, and the results for degenerate input. Each
 * test works on plain values and shares no state with the others. Expected results are small cases
 * that can be checked by hand, or identities such as a matrix times its inverse. Vectors are
 * mostly compared through ExpectNear, since rounding makes exact equality too strict.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// Compares component by component with an absolute tolerance, so large values need a larger eps;
// what labels the failure.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST(Vector3, HandednessAndBasics) {
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward(), "right x up");
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    ExpectNear(Vector3(0, 0, 5).normalized(), Vector3::forward(), "normalized");
    // A vector without length has no direction; the answer is zero instead of a division by zero.
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    // The difference is (0, 3, 4), a 3-4-5 triangle.
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
                1e-4f);
    // The factor 2 is clamped to 1, so the result stops at the end point instead of reaching 20.
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), {10, 0, 0}, "lerp clamps");
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), {3, 0, 0}, "move towards");
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), {1, 0, 0},
               "move towards overshoot");
}

TEST(Vector3, RotateTowardsTurnsByAtMostTheAngleAndKeepsLength) {
    struct Case {
        Vector3 from, to;
        float maxRadians;
        float expectedAngle;  // degrees from `from` after the turn
    };
    // The limit is in radians and the expected angle in degrees: 0.25 * PI allows 45 of the 90
    // degrees, while PI allows more than needed and stops at the target. For opposite vectors many
    // turning axes are equally good, so just the angle is checked.
    const Case cases[] = {
        {{2, 0, 0}, {0, 0, 1}, 0.25f * engine::Mathf::PI, 45.0f},
        {{2, 0, 0}, {0, 0, 1}, engine::Mathf::PI, 90.0f},
        {{0, 0, 3}, {0, 0, -1}, 0.5f * engine::Mathf::PI, 90.0f},  // opposite directions
    };
    for (const Case& c : cases) {
        // The last argument allows no change of length, so the result keeps the length 2 of from
        // although the target has length 1.
        Vector3 r = Vector3::RotateTowards(c.from, c.to, c.maxRadians, 0.0f);
        EXPECT_NEAR(r.magnitude(), c.from.magnitude(), 1e-4f);
        EXPECT_NEAR(Vector3::Angle(c.from, r), c.expectedAngle, 1e-3f);
        EXPECT_LE(Vector3::Angle(r, c.to), Vector3::Angle(c.from, c.to) + 1e-3f);
    }
}

TEST(Vector2, AnglesAndMoves) {
    // Counter-clockwise is positive, so swapping the arguments flips the sign.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
}

TEST(Quaternion, EulerConventionIsZThenXThenY) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right(), "yaw 90");
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down(), "pitch 90");
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up(), "roll 90");
    // The rightmost factor acts on a vector first, so this rolls about z, then pitches about x,
    // then yaws about y.
    Quaternion composed =
        Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
    EXPECT_EQ(Quaternion::Euler(20, 30, 10), composed);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},      {10, 20, 30}, {350, 45, 5},
                             {80, 170, 260}, {0, 270, 0},  {300, 0, 100}};
    for (const Vector3& e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // Compares rotations, not angles, because different angles can describe the same rotation:
        // (100, 0, 0) equals (80, 180, 180).
        EXPECT_EQ(Quaternion::Euler(q.eulerAngles()), q) << e.x << "," << e.y << "," << e.z;
        Vector3 back = q.eulerAngles();
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, "angles read back",
               1e-3f);
    // Angles are read back in the range from 0 up to but not including 360, so -10 returns as 350.
    ExpectNear(Quaternion::Euler(-10, 0, 0).eulerAngles(), {350, 0, 0}, "wrapped", 1e-3f);
    // Gimbal lock still gives an equivalent rotation.
    Quaternion locked = Quaternion::Euler(90, 30, 20);
    // At a pitch of 90 degrees yaw and roll turn about the same line, and just their difference
    // matters: (90, 30, 20) is the same rotation as (90, 10, 0). The angles read back may
    // therefore differ from those put in.
    EXPECT_EQ(Quaternion::Euler(locked.eulerAngles()), locked);
}

TEST(Quaternion, AxisLookAndInterpolation) {
    Quaternion q = Quaternion::AngleAxis(90, Vector3::up());
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 90.0f, 1e-3f);
    ExpectNear(axis, Vector3::up(), "axis");
    EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::identity());

    Vector3 dir = Vector3(1, 2, 3).normalized();
    Quaternion look = Quaternion::LookRotation(dir, Vector3::up());
    ExpectNear(look * Vector3::forward(), dir, "look forward");
    EXPECT_NEAR(Vector3::Dot(look * Vector3::right(), Vector3::up()), 0.0f, 1e-5f);  // stays level
    // The cross product of this direction with the up axis is zero, so it cannot supply a right
    // vector; forward must still end up on the target.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up(),
               "look straight up");
    ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()) * Vector3::right(),
               Vector3::forward(), "from-to");

    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0), a);
    EXPECT_EQ(Quaternion::Slerp(a, b, 1), b);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-3f);
    // The two are 90 degrees apart, so a limit of 120 ends on b and does not turn past it.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 120), b);
}

TEST(Matrix4x4, TrsInverseAndPoints) {
    Vector3 position(1, 2, 3);
    Quaternion rotation = Quaternion::Euler(10, 50, 70);
    Vector3 scale(2, 3, 0.5f);
    Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    Vector3 p(0.3f, -1, 4);
    // TRS scales first, then rotates, then moves; the expected value does the same steps by hand.
    ExpectNear(m.MultiplyPoint(p), position + rotation * Vector3::Scale(scale, p), "TRS point");
    ExpectNear(m.MultiplyPoint3x4(p), m.MultiplyPoint(p), "3x4 point");
    // A vector is a direction, so the position is left out.
    ExpectNear(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p), "vector");
    EXPECT_EQ(m * m.inverse(), Matrix4x4::identity());
    // Rotation and translation do not change volume, which leaves the product of the scales: 2 * 3
    // * 0.5 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
    // A scale of 0 flattens an axis and cannot be undone; the inverse is then the zero matrix,
    // which callers can test for.
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero());
    EXPECT_EQ(m.transpose().transpose(), m);
}

TEST(Rect, ContainsAndOverlapsEdges) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2}));  // max edge is outside
    EXPECT_TRUE(r.Contains({9.99f, 4.99f}));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching
    Rect moved = r;
    // Moves the left edge and keeps the right one, so the width shrinks from 10 to 8.
    moved.SetXMin(2);
    EXPECT_FLOAT_EQ(moved.width, 8);
    EXPECT_FLOAT_EQ(moved.xMax(), 10);
    // Takes two corners and not a size: the width is 4 - 1 = 3 and the height 6 - 2 = 4.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Color, LerpAndBytes) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
    // Bytes are divided by 255, so 51 gives 0.2, and alpha is opaque when left out.
    EXPECT_EQ(Color::FromBytes(255, 0, 51), Color(1, 0, 0.2f, 1));
}

TEST(Mathf, AngleHelpers) {
    // Takes the short way round through 360: from 350 to 10 is +20, not -340.
    EXPECT_FLOAT_EQ(engine::Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(engine::Mathf::DeltaAngle(10, 350), -20);
    // Wraps into the range from 0 to 360 for negative input too, where fmod would keep -30.
    EXPECT_FLOAT_EQ(engine::Mathf::Repeat(-30, 360), 330);
    EXPECT_FLOAT_EQ(engine::Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(engine::Mathf::InverseLerp(10, 20, 15), 0.5f);
}

TEST(Mathf, SmoothDampStepsLikeADampedSpringAndNeverOvershoots) {
    // omega = 2, x = 1: decay 1 / 2.715; from rest 10 away the step covers 20 * decay.
    float velocity = 0;
    float decay = 1.0f / 2.715f;
    // That is 10 - 7.37 = 2.63. The velocity is passed by reference and updated to 7.37, and the
    // next step starts from it.
    EXPECT_FLOAT_EQ(engine::Mathf::SmoothDamp(0, 10, velocity, 1, 1e9f, 0.5f), 10 - 20 * decay);
    EXPECT_FLOAT_EQ(velocity, 20 * decay);

    // Rushing at the target lands on it and stops there.
    velocity = 1000;
    // At this speed a 0.1 s step could cover 100 units with just 1 to go. The result is held at
    // the target and the velocity is cleared, or the next step would shoot past it.
    EXPECT_FLOAT_EQ(engine::Mathf::SmoothDamp(9, 10, velocity, 0.1f, 1e9f, 0.1f), 10);
    EXPECT_FLOAT_EQ(velocity, 0);

    float position = -50;
    velocity = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // The same velocity variable is handed on from frame to frame; resetting it would restart
        // the motion from rest. The 60 frames make one second, ten times the smoothing time of
        // 0.1.
        float next = engine::Mathf::SmoothDamp(position, 0, velocity, 0.1f, 1e9f, 1.0f / 60);
        ASSERT_GE(next, position) << "frame " << frame;
        ASSERT_LE(next, 0) << "frame " << frame;
        position = next;
    }
    EXPECT_NEAR(position, 0, 0.01f);
}

}  // namespace
