/*
 * Exposes the shadow mesh effect to Lua as a component derived from BaseMeshEffect. Its three
 * properties are bound through getters and setters instead of raw fields, so an assignment from a
 * script always passes through the component's own code.
 */
#include "engine/ui/Shadow.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineShadow(lua::State& s) {
    using engine::Shadow;
    ComponentClass<Shadow, engine::BaseMeshEffect>(
        s, "Engine.Shadow", "Draws a moved, tinted copy of the mesh behind it.")
        .Property("effectColor", &Shadow::effectColor, &Shadow::SetEffectColor,
                  "The colour of the copy.")
        .Property("effectDistance", &Shadow::effectDistance, &Shadow::SetEffectDistance,
                  "How far the copy is moved, within 600 units each way.")
        .Property("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::SetUseGraphicAlpha,
                  "Whether the copy's alpha is multiplied by the mesh's.");
}

}  // namespace host
