#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineRaycastHit(lua::State& s) {
    using engine::RaycastHit;
    lua::ValueClass<RaycastHit>(s, "Engine.RaycastHit", "Where a ray met a collider.")
        .Field("point", &RaycastHit::point, lua::ReadOnly, "The point hit, in the world.")
        .Field("normal", &RaycastHit::normal, lua::ReadOnly,
               "The surface's outward direction there, of length 1.")
        .Field("distance", &RaycastHit::distance, lua::ReadOnly,
               "From the ray's origin to the point.")
        .Field("collider", &RaycastHit::collider, lua::ReadOnly,
               "The collider hit; nil once it is destroyed.")
        .Property(
            "transform",
            [](const RaycastHit& hit) { return engine::Ref<engine::Transform>(hit.transform()); },
            "The transform of the collider hit; nil once it is destroyed.");
}

}  // namespace host
