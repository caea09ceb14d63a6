/*
 * Registers the row layout as a Lua class that adds no members of its own; its settings come from
 * the HorizontalOrVerticalLayoutGroup base.
 */
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineHorizontalLayoutGroup(lua::State& s) {
    ComponentClass<engine::HorizontalLayoutGroup, engine::HorizontalOrVerticalLayoutGroup>(
        s, "Engine.HorizontalLayoutGroup", "Places its children in a row, left to right.");
}

}  // namespace host
