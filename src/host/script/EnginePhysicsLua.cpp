/*
 * Gives Lua the physics queries: raycasts for one hit or all, and overlap tests with a ball or a
 * box. Each query lambda fills in what the script left out through Mask and Reach, then calls the
 * engine. Overlap results pass through Handles, so scripts receive Ref handles to the colliders;
 * raycast results are returned as the engine gives them.
 */
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

using engine::Physics;

// Masks cross as signed 32-bit numbers: -1 is every layer.
uint32_t Mask(std::optional<int32_t> layerMask) {
    // The cast keeps the bits, so -2 becomes 0xFFFFFFFE, which is every layer but layer 0. A mask
    // of 0 is a given value, not a missing one, so it selects no layer instead of falling back to
    // the default.
    return layerMask ? static_cast<uint32_t>(*layerMask) : Physics::kAllLayers;
}

// Only a missing distance means no limit; a distance of 0 is passed on as 0.
float Reach(std::optional<float> maxDistance) {
    return maxDistance.value_or(Physics::kInfinity);
}

// Builds one handle for each collider in the order found. When nothing was found the result is an
// empty list, not nil.
std::vector<engine::Ref<engine::Collider>> Handles(const std::vector<engine::Collider*>& found) {
    return {found.begin(), found.end()};
}

}  // namespace

void RegisterEnginePhysics(lua::State& s) {
    using engine::Quaternion;
    using engine::Ray;
    using engine::Vector3;
    // AllLayers is cast to a signed number so that a script can pass it back as a layerMask and
    // Mask restores the same bits.
    lua::Class<Physics>(
        s, "Engine.Physics",
        "Queries against the enabled colliders of active objects; a layer mask has bit n set for "
        "layer n, and -1 (the default) is every layer.")
        .StaticProperty(
            "AllLayers", [] { return static_cast<int32_t>(Physics::kAllLayers); },
            "The mask of every layer: -1.")
        .Static(
            "Raycast",
            [](const Ray& ray, std::optional<float> maxDistance, std::optional<int32_t> layerMask) {
                return Physics::Raycast(ray, Reach(maxDistance), Mask(layerMask));
            },
            {"The nearest hit along the ray within maxDistance (no limit when left out), or nil.",
             {"ray", "maxDistance", "layerMask"}})
        .Static(
            "RaycastAll",
            [](const Ray& ray, std::optional<float> maxDistance, std::optional<int32_t> layerMask) {
                return Physics::RaycastAll(ray, Reach(maxDistance), Mask(layerMask));
            },
            {"Every hit along the ray within maxDistance, nearest first.",
             {"ray", "maxDistance", "layerMask"}})
        .Static("OverlapSphere",
                [](const Vector3& position, float radius, std::optional<int32_t> layerMask) {
                    return Handles(Physics::OverlapSphere(position, radius, Mask(layerMask)));
                },
                {"The colliders touching or inside the ball.", {"position", "radius", "layerMask"}})
        .Static("OverlapBox",
                [](const Vector3& center, const Vector3& halfExtents,
                   std::optional<Quaternion> orientation, std::optional<int32_t> layerMask) {
                    // Without an orientation the identity leaves the box aligned with the axes.
                    // The extents are measured from the centre, so (1, 2, 3) describes a box 2 by
                    // 4 by 6.
                    return Handles(Physics::OverlapBox(center, halfExtents,
                                                       orientation.value_or(Quaternion::identity()),
                                                       Mask(layerMask)));
                },
                {"The colliders touching or inside the box of half size halfExtents, turned by "
                 "orientation (none when left out).",
                 {"center", "halfExtents", "orientation", "layerMask"}});
}

}  // namespace host
