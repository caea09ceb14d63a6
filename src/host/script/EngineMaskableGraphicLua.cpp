/*
 * Makes the maskable graphic class available to Lua, with engine::Graphic as its declared base.
 * Its members are bound by address, so nothing is computed or stored on the script side.
 */
#include "engine/render/Material.h"
#include "engine/ui/MaskableGraphic.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineMaskableGraphic(lua::State& s) {
    using engine::MaskableGraphic;
    // Both accessors are given for maskable, so scripts can assign it as well as read it.
    ComponentClass<MaskableGraphic, engine::Graphic>(s, "Engine.MaskableGraphic",
                                                     "A graphic that the masks above it clip.")
        .Property("maskable", &MaskableGraphic::maskable, &MaskableGraphic::SetMaskable,
                  "Whether masks above clip it.")
        .Method("RecalculateMasking", &MaskableGraphic::RecalculateMasking,
                "Recounts the masks above it before the next draw.")
        .Method("GetModifiedMaterial", &MaskableGraphic::GetModifiedMaterial,
                {"Its stencil variant of a material, or the material outside any mask.",
                 {"baseMaterial"}});
}

}  // namespace host
