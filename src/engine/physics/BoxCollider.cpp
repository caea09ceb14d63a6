/*
 * Places the box in the world: the centre takes the full transform, the axes only its rotation,
 * the half sizes only its scale.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Collider::Shape BoxCollider::worldShape() const {
    const Transform& t = *transform();
    Quaternion rotation = t.rotation();
    Vector3 scale = t.lossyScale();
    WorldBox box;
    box.center = t.TransformPoint(center);
    box.axes[0] = rotation * Vector3::right();
    box.axes[1] = rotation * Vector3::up();
    box.axes[2] = rotation * Vector3::forward();
    // A mirrored scale must not make a half size negative: size 2 at scale -3 gives 3.
    box.half = Vector3(std::abs(size.x * scale.x), std::abs(size.y * scale.y),
                       std::abs(size.z * scale.z)) *
               0.5f;
    return box;
}

}  // namespace engine
