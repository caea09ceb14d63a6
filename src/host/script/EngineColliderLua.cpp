/*
 * Exposes to scripts what colliders have in common: the trigger flag, a ray test against one
 * collider and the nearest-point query. The flag and the nearest-point query bind directly to the
 * engine, and only the ray test needs a wrapper, for its optional distance.
 */
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineCollider(lua::State& s) {
    using engine::Collider;
    using engine::Ray;
    ComponentClass<Collider>(
        s, "Engine.Collider",
        "A box, sphere or capsule that world queries hit, placed by its object's transform; only "
        "enabled colliders on active objects are hit.")
        .Field("isTrigger", &Collider::isTrigger, "Marks an area rather than a solid.")
        .Method("Raycast",
                [](const Collider& c, const Ray& ray, std::optional<float> maxDistance) {
                    // Leaving out maxDistance arrives as an empty optional and becomes kInfinity;
                    // a given value, including 0, is passed on unchanged.
                    return c.Raycast(ray, maxDistance.value_or(engine::Physics::kInfinity));
                },
                {"The ray's hit on this collider alone, within maxDistance (no limit when left "
                 "out), whatever its layer; nil when it misses or starts inside.",
                 {"ray", "maxDistance"}})
        .Method(
            "ClosestPoint", &Collider::ClosestPoint,
            {"Its point nearest a world position; the position itself when inside.", {"position"}});
}

}  // namespace host
