/*
 * Builds rotations from an axis and angle, Euler angles, directions or a basis, reads angles back,
 * and composes and blends rotations. Since q and -q turn vectors alike, the blends and Angle work
 * on whichever sign lies nearer. Inputs that define no rotation, such as a zero axis or a
 * zero-length quaternion, yield identity instead of a division by zero.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// For unit inputs the dot product is the cosine of half the angle between them, so the threshold
// accepts about 0.16 degrees of difference.
bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}

// Uses the half angle: 90 degrees about +y gives (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // Rounding can leave w slightly beyond 1, which would turn both acos and the square root below
    // into NaN.
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    // s is the sine of the half angle. Near 0 or 360 degrees it vanishes and no axis can be
    // recovered, so +x stands in.
    axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

// The rightmost factor acts first, so this product order is what eulerAngles must undo.
Quaternion Quaternion::Euler(const Vector3& degrees) {
    return AngleAxis(degrees.y, Vector3::up()) * AngleAxis(degrees.x, Vector3::right()) *
           AngleAxis(degrees.z, Vector3::forward());
}

namespace {

float Wrap360(float degrees) {
    float r = Mathf::Repeat(degrees, 360.0f);
    // Keeps the range half-open even if Repeat returns 360 itself.
    return r >= 360.0f ? 0.0f : r;
}

// Builds a quaternion from the columns of a rotation matrix.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    float m00 = right.x, m10 = right.y, m20 = right.z;
    float m01 = up.x, m11 = up.y, m21 = up.z;
    float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch makes s four times one component, chosen so that it is not close to zero, then
    // divides by it for the others. A half turn about +y has m00 = -1, m11 = 1, m22 = -1, so the
    // m11 branch gets s = 4 and q = (0, 1, 0, 0).
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix R = Ry * Rx * Rz; read the angles back from its elements.
    Quaternion q = Normalize(*this);
    // The rotated unit axes are the columns of R, so right.y is R10 and forward.x is R02.
    Vector3 right = q * Vector3::right();
    Vector3 up = q * Vector3::up();
    Vector3 forward = q * Vector3::forward();
    float sinX = Mathf::Clamp(-forward.y, -1.0f, 1.0f);  // -R12
    float x = std::asin(sinX);
    float y, z;
    // Past roughly 89.2 degrees of pitch the cosine of x nears zero and both atan2 calls would get
    // arguments that are mostly rounding error.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(forward.x, forward.z);  // R02, R22
        z = std::atan2(right.y, up.y);         // R10, R11
    } else {
        // Gimbal lock: fold the roll into the yaw.
        z = 0.0f;
        // Only yaw minus roll (pitch up to 90) or yaw plus roll (pitch at -90) is still defined:
        // Euler(90, 50, 20) reads back as (90, 30, 0).
        y = std::atan2(up.x * sinX, right.x);  // R01, R00
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // A zero `up`, or one parallel to f, gives no right vector, so the roll is left to
    // FromToRotation.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r = r.normalized();
    // f and r are perpendicular unit vectors, so their cross product needs no normalising.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

// The cross product and 1 + d are the sine and cosine of the half angle, both scaled by twice that
// cosine; normalising removes the scale. From +x to +y gives (0, 0, 1, 1), a quarter turn about
// +z.
Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = Vector3::Dot(a, b);
    // For opposite vectors both parts vanish, so make a half turn about some perpendicular axis,
    // using +y when a lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

// Snaps to exactly 0 when nearly equal, which RotateTowards relies on as its arrival test.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

// Dividing by the squared length makes this the true inverse for non-unit quaternions too.
Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n < Mathf::Epsilon) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float n = std::sqrt(Dot(q, q));
    if (n < 1e-6f) return identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    float d = Dot(from, to);
    if (d < 0.0f) {  // take the short way round
        to = {-to.x, -to.y, -to.z, -to.w};
        d = -d;
    }
    // Below a theta of about 1.8 degrees the division by its sine loses precision, and a straight
    // blend is almost identical.
    if (d > 0.9995f) return LerpUnclamped(from, to, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Normalize({from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb,
                      from.w * wa + to.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flips b when it lies in the opposite half, so the blend takes the shorter way.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize({a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                      a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Returns the target itself and avoids dividing by zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
