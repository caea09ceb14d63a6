#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Transform;

// Where a ray met a collider: the point, the surface's outward normal there and the distance
// along the ray. The collider is held weakly: it reads as none once destroyed.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Collider> collider;

    // The collider's transform, or none.
    Transform* transform() const;
};

}  // namespace engine
