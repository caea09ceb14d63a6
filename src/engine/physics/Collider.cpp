/*
 * Keeps the list of enabled colliders and answers ray and nearest-point queries for a single
 * collider. Enabling appends to the list, disabling or destruction removes from it, and Physics
 * walks it for its queries. Both queries here ask the derived class for its world shape, then
 * std::visit picks the matching ShapeGeometry overload.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {

std::vector<Collider*>& EnabledList() {
    static std::vector<Collider*> enabled;
    return enabled;
}

}  // namespace

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

const std::vector<Collider*>& Collider::enabledColliders() {
    return EnabledList();
}

Collider::~Collider() {
    // Destruction must leave no dangling pointer in the list; if the collider was already
    // disabled, the removal finds nothing.
    OnDisable();
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    std::optional<SurfaceHit> hit = std::visit(
        [&](const auto& shape) { return ShapeGeometry::Raycast(ray, shape); }, worldShape());
    if (!hit || hit->distance > maxDistance) return std::nullopt;
    return RaycastHit{ray.GetPoint(hit->distance), hit->normal, hit->distance,
                      const_cast<Collider*>(this)};
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return std::visit(
        [&](const auto& shape) { return ShapeGeometry::ClosestPoint(shape, position); },
        worldShape());
}

void Collider::OnEnable() {
    EnabledList().push_back(this);
}

void Collider::OnDisable() {
    auto& enabled = EnabledList();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

}  // namespace engine
