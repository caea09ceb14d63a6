#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries against the enabled colliders of active objects. A layer mask has bit n set for layer
// n. Main thread only.
class Physics {
  public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within `maxDistance` along the ray; none for a zero direction.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             uint32_t layerMask = kAllLayers);
    // Every collider the ray hits within `maxDistance`, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              uint32_t layerMask = kAllLayers);
    // Colliders touching or inside the ball, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                uint32_t layerMask = kAllLayers);
    // Colliders touching or inside the box of half size `halfExtents` turned by `orientation`.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             uint32_t layerMask = kAllLayers);
};

}  // namespace engine
