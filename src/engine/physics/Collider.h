#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

// A shape in the world that queries can hit. It is placed by its object's transform (position,
// rotation and scale) and carries the object's layer. Only enabled colliders on active objects
// are hit.
class Collider : public Behaviour {
  public:
    using Shape = std::variant<WorldBox, WorldCapsule>;

    // Enabled colliders on active objects, in the order they became so.
    static const std::vector<Collider*>& enabledColliders();
    ~Collider() override;

    // Its centre in the object's own space.
    Vector3 center;
    // Marks an area rather than a solid; queries hit triggers too.
    bool isTrigger = false;

    // Its shape in the world, as the transform places it now.
    virtual Shape worldShape() const = 0;
    // The nearest hit of the ray within `maxDistance`, ignoring layers; none when the ray starts
    // inside.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
    // The point of the collider nearest `position`; `position` itself when inside.
    Vector3 ClosestPoint(const Vector3& position) const;

    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
