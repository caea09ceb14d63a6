/*
 * Exposes the capsule collider to scripts on top of the Collider base. Centre, radius and height
 * are bound as raw fields, so writes reach them without a check here, whereas the direction goes
 * through a setter that limits its range.
 */
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineCapsuleCollider(lua::State& s) {
    using engine::CapsuleCollider;
    ComponentClass<CapsuleCollider, engine::Collider>(
        s, "Engine.CapsuleCollider", "A cylinder with round ends along one of its object's axes.")
        .Field("center", &CapsuleCollider::center, "Its centre in the object's own space.")
        .Field("radius", &CapsuleCollider::radius,
               "Its radius before scaling, which follows the larger of the other two axes.")
        .Field("height", &CapsuleCollider::height, "From end to end, before scaling.")
        .Property(
            "direction", [](const CapsuleCollider& c) { return c.direction; },
            [](CapsuleCollider& c, int direction) {
                // The test comes before the assignment, so a refused value leaves the old axis in
                // place. Setting 3 raises "direction: 3 is not 0 (x), 1 (y) or 2 (z)".
                if (direction < 0 || direction > 2)
                    throw lua::Error("direction: " + std::to_string(direction) +
                                     " is not 0 (x), 1 (y) or 2 (z)");
                c.direction = direction;
            },
            "The axis it lies along: 0 (x), 1 (y) or 2 (z).");
}

}  // namespace host
