/*
 * Registers the outline effect for Lua as a component based on Shadow, adding no members.
 */
#include "engine/ui/Outline.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineOutline(lua::State& s) {
    ComponentClass<engine::Outline, engine::Shadow>(
        s, "Engine.Outline", "Four shadow copies, one to each diagonal: an outline.");
}

}  // namespace host
