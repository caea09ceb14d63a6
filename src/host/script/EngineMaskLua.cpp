/*
 * Exposes engine::Mask to scripts as a component class based on UIBehaviour. A single chained
 * declaration binds its state and its methods to the engine's own members, so a script call runs
 * engine code directly. No state is kept here.
 */
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineMask(lua::State& s) {
    using engine::Mask;
    using engine::Ref;
    // showMaskGraphic is given a getter and a setter, whereas graphic and rectTransform get a
    // getter alone, so a script can read them but not replace them. Those two wrap the engine's
    // result in a Ref instead of handing Lua a bare pointer.
    ComponentClass<Mask, engine::UIBehaviour>(
        s, "Engine.Mask", "Clips the graphics below it to its own graphic through the stencil.")
        .Property("showMaskGraphic", &Mask::showMaskGraphic, &Mask::SetShowMaskGraphic,
                  "Whether its own graphic is drawn as well as clipping.")
        .Property(
            "graphic", [](const Mask& m) { return Ref<engine::Graphic>(m.graphic()); },
            "The graphic on its object, which gives the shape.")
        .Property(
            "rectTransform",
            [](const Mask& m) { return Ref<engine::RectTransform>(m.rectTransform()); },
            "Its rectangle.")
        .Method("MaskEnabled", &Mask::MaskEnabled, "Enabled, active and with a graphic.")
        .Method("IsRaycastLocationValid", &Mask::IsRaycastLocationValid,
                {"Whether a pointer at the screen point is inside its rectangle (true when "
                 "disabled).",
                 {"screenPoint", "eventCamera"}})
        .Method("GetModifiedMaterial", &Mask::GetModifiedMaterial,
                {"The stencil-writing variant of its graphic's material.", {"baseMaterial"}});
}

}  // namespace host
