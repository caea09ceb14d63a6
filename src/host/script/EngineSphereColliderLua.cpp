/*
 * Exposes the sphere collider to Lua, with centre and radius as plain fields written without a
 * setter. A radius of 0.5 under scales 1, 2 and 3 gives a ball of radius 1.5.
 */
#include "engine/physics/SphereCollider.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineSphereCollider(lua::State& s) {
    using engine::SphereCollider;
    ComponentClass<SphereCollider, engine::Collider>(
        s, "Engine.SphereCollider",
        "A ball; its radius grows by the largest of its object's three scales.")
        .Field("center", &SphereCollider::center, "Its centre in the object's own space.")
        .Field("radius", &SphereCollider::radius, "Its radius before scaling.");
}

}  // namespace host
