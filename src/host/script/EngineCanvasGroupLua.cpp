/*
 * Describes the component that fades a whole subtree of the interface and switches its input to
 * Lua, with its four settings going through the engine's setters.
 */
#include "engine/ui/CanvasGroup.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineCanvasGroup(lua::State& s) {
    using engine::CanvasGroup;
    // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 shows its graphics at
    // 0.25. With ignoreParentGroups set on the inner group, they show at 0.5.
    ComponentClass<CanvasGroup>(
        s, "Engine.CanvasGroup",
        "Transparency and pointer input for a whole subtree, multiplied down the tree.")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha,
                  "Multiplies into every graphic below; 0..1.")
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable,
                  "Whether the controls below take input.")
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts,
                  "Whether the graphics below can be hit by the pointer.")
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                  &CanvasGroup::SetIgnoreParentGroups, "Whether the groups above have no say.");
}

}  // namespace host
