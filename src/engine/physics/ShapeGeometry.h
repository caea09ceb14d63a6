#pragma once

#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// A box in the world: centre, three unit axes and the half size along each.
struct WorldBox {
    Vector3 center;
    Vector3 axes[3];
    Vector3 half;
};

// Every point within `radius` of the segment from `a` to `b`; a sphere when they meet.
struct WorldCapsule {
    Vector3 a;
    Vector3 b;
    float radius = 0;
};

struct SurfaceHit {
    float distance = 0;
    Vector3 normal;
};

// Exact tests on the two world shapes. A ray that starts inside a shape does not hit it: it
// never enters it.
class ShapeGeometry {
  public:
    static std::optional<SurfaceHit> Raycast(const Ray& ray, const WorldBox& box);
    static std::optional<SurfaceHit> Raycast(const Ray& ray, const WorldCapsule& capsule);
    static Vector3 ClosestPoint(const WorldBox& box, const Vector3& point);
    static Vector3 ClosestPoint(const WorldCapsule& capsule, const Vector3& point);
    static bool Overlap(const WorldBox& a, const WorldBox& b);
    static bool Overlap(const WorldBox& box, const WorldCapsule& capsule);
};

}  // namespace engine
