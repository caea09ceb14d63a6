/*
 * Answers ray and overlap queries by testing every enabled collider in the layer mask, one by one.
 * Rays go through Collider::Raycast and the hits are sorted by distance; the single-hit form takes
 * the first of them. Both overlap queries share one filter and differ only in the test they pass
 * in, so their results keep the order of the enabled list.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

bool InMask(const Collider& c, uint32_t mask) {
    int layer = c.gameObject()->layer();
    // The range check guards the shift: shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. Layer 3 passes with mask 0b1000.
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

// The colliders in the mask, copied first so a query never sees the list change under it.
std::vector<Collider*> Candidates(uint32_t mask) {
    std::vector<Collider*> found;
    for (Collider* c : Collider::enabledColliders())
        if (InMask(*c, mask)) found.push_back(c);
    return found;
}

std::vector<Collider*> Touching(uint32_t mask, const std::function<bool(const Collider&)>& test) {
    std::vector<Collider*> found = Candidates(mask);
    std::erase_if(found, [&](const Collider* c) { return !test(*c); });
    return found;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    // The negated comparison refuses a NaN distance as well as a negative one.
    if (ray.direction.sqrMagnitude() == 0 || !(maxDistance >= 0)) return hits;
    for (Collider* c : Candidates(layerMask))
        if (auto hit = c->Raycast(ray, maxDistance)) hits.push_back(*hit);
    // Stable, so hits at equal distance keep the order in which their colliders were enabled.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius,
                                              uint32_t layerMask) {
    if (!(radius >= 0)) return {};
    return Touching(layerMask, [&](const Collider& c) {
        // Touching counts: a ball of radius 2 keeps a collider whose closest point is exactly 2
        // away.
        return Vector3::Distance(c.ClosestPoint(position), position) <= radius;
    });
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, uint32_t layerMask) {
    WorldBox query;
    query.center = center;
    query.axes[0] = orientation * Vector3::right();
    query.axes[1] = orientation * Vector3::up();
    query.axes[2] = orientation * Vector3::forward();
    // ShapeGeometry clamps between -half and half, so a half size must not be negative.
    query.half = Vector3(std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z));
    return Touching(layerMask, [&](const Collider& c) {
        return std::visit([&](const auto& shape) { return ShapeGeometry::Overlap(query, shape); },
                          c.worldShape());
    });
}

}  // namespace engine
