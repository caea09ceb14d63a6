/*
 * Implements the 3D operations that need care with short, parallel or opposite vectors. Angle
 * returns degrees, whereas RotateTowards takes radians. RotateTowards treats direction and length
 * separately and falls back to MoveTowards when either vector is too short to have a direction.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

Vector3 Vector3::normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // Too short a vector has no reliable direction, so the angle is reported as 0.
    if (denominator < Mathf::kEpsilonNormalSqrt) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The cross product points along the turn axis, so the sign tells whether that agrees with
    // axis. Swapping from and to flips it.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    Vector3 delta = target - current;
    float distance = delta.magnitude();
    // The zero test matters when maxDistanceDelta is negative and both points coincide.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

namespace {

// Any unit vector perpendicular to v (v non-zero).
Vector3 AnyPerpendicular(const Vector3& v) {
    // Crossing with a nearly parallel axis would give almost zero, so up replaces right once x
    // makes up 90 percent of the length.
    Vector3 axis = std::fabs(v.x) < 0.9f * v.magnitude() ? Vector3::right() : Vector3::up();
    return Vector3::Cross(v, axis).normalized();
}

}  // namespace

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentLength = current.magnitude();
    float targetLength = target.magnitude();
    if (currentLength < 1e-6f || targetLength < 1e-6f) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    Vector3 from = current / currentLength;
    Vector3 to = target / targetLength;
    float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    // The remaining angle fits in this step, so it lands on the target direction exactly; the
    // length may still need more steps.
    if (angle <= maxRadiansDelta) return to * length;
    // Rotate in the plane of from and to (any plane when they are opposite).
    Vector3 normal = Cross(from, to);
    normal = normal.sqrMagnitude() > 1e-12f ? normal.normalized() : AnyPerpendicular(from);
    // With unit, perpendicular inputs, side is a unit vector in the turning plane, a quarter turn
    // from from toward to. Cosine and sine then weight the two: from right toward up, side is up.
    Vector3 side = Cross(normal, from);
    Vector3 turned = from * std::cos(maxRadiansDelta) + side * std::sin(maxRadiansDelta);
    return turned.normalized() * length;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = onNormal.sqrMagnitude();
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
    // gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // A normal too short for Project leaves v unchanged.
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // Needs a unit normal. (1, -1, 0) against up has dot product -1 and becomes (1, 1, 0).
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace engine
