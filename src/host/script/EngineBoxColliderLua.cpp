/*
 * Describes the box collider to Lua on top of Engine.Collider. Centre and size are in the object's
 * own space, so a size of 1 on an object scaled by 2 spans 2 world units.
 */
#include "engine/physics/BoxCollider.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineBoxCollider(lua::State& s) {
    using engine::BoxCollider;
    ComponentClass<BoxCollider, engine::Collider>(s, "Engine.BoxCollider",
                                                  "A box, turned and scaled with its object.")
        .Field("center", &BoxCollider::center, "Its centre in the object's own space.")
        .Field("size", &BoxCollider::size, "Its size in the object's own space.");
}

}  // namespace host
