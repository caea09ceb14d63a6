/*
 * Describes the base class of mesh effects to Lua, as a UIBehaviour with one read-only property.
 * The graphic's raw pointer is wrapped in a Ref, the handle form in which scripts hold components.
 */
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineBaseMeshEffect(lua::State& s) {
    using engine::BaseMeshEffect;
    ComponentClass<BaseMeshEffect, engine::UIBehaviour>(
        s, "Engine.BaseMeshEffect", "The base of effects that edit a graphic's built mesh.")
        .Property(
            "graphic",
            [](const BaseMeshEffect& e) { return engine::Ref<engine::Graphic>(e.graphic()); },
            "The graphic on its object whose mesh it edits.");
}

}  // namespace host
