/*
 * Reduces the capsule to a world segment and a radius, worked out from the transform on each call.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

float AxisOf(const Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 2 ? v.z : v.y;
}

Vector3 UnitAxis(int axis) {
    return axis == 0 ? Vector3::right() : axis == 2 ? Vector3::forward() : Vector3::up();
}

}  // namespace

Collider::Shape CapsuleCollider::worldShape() const {
    const Transform& t = *transform();
    Vector3 s = t.lossyScale();
    int axis = std::clamp(direction, 0, 2);
    float across =
        std::max(std::abs(AxisOf(s, (axis + 1) % 3)), std::abs(AxisOf(s, (axis + 2) % 3)));
    float worldRadius = std::abs(radius) * across;
    float halfHeight = std::abs(height * AxisOf(s, axis)) * 0.5f;
    // The segment stops one radius short of each end, since the round ends add it back: height 2
    // and radius 0.5 at scale 1 give 1 - 0.5 = 0.5.
    float reach = std::max(0.0f, halfHeight - worldRadius);
    Vector3 c = t.TransformPoint(center);
    Vector3 along = (t.rotation() * UnitAxis(axis)) * reach;
    return WorldCapsule{c - along, c + along, worldRadius};
}

}  // namespace engine
