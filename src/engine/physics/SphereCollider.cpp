/*
 * Expresses the sphere as a world capsule whose ends coincide, so queries need no separate sphere
 * shape. Absolute values let a mirrored scale of -3 count as 3.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Collider::Shape SphereCollider::worldShape() const {
    const Transform& t = *transform();
    Vector3 s = t.lossyScale();
    float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    Vector3 c = t.TransformPoint(center);
    return WorldCapsule{c, c, std::abs(radius) * scale};
}

}  // namespace engine
