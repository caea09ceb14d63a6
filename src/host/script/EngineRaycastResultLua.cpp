#include "engine/ui/RaycastResult.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineRaycastResult(lua::State& s) {
    using engine::RaycastResult;
    lua::ValueClass<RaycastResult>(s, "Engine.RaycastResult", "One hit under a pointer.")
        .Field("gameObject", &RaycastResult::gameObject, lua::ReadOnly, "The object hit.")
        .Field("distance", &RaycastResult::distance, lua::ReadOnly, "From the event camera.")
        .Field("index", &RaycastResult::index, lua::ReadOnly, "Place in its raycaster's hits.")
        .Field("depth", &RaycastResult::depth, lua::ReadOnly,
               "Draw order within its canvas; higher is nearer.")
        .Field("sortingLayer", &RaycastResult::sortingLayer, lua::ReadOnly,
               "Place of its sorting layer in the layer order.")
        .Field("sortingOrder", &RaycastResult::sortingOrder, lua::ReadOnly,
               "Order within the sorting layer.")
        .Field("worldPosition", &RaycastResult::worldPosition, lua::ReadOnly,
               "Where it was hit, in the world.")
        .Field("screenPosition", &RaycastResult::screenPosition, lua::ReadOnly,
               "Where it was hit, in screen pixels.")
        .Property("isValid", &RaycastResult::isValid,
                  "Whether the object and its raycaster still exist.");
}

}  // namespace host
