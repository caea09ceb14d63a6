/*
 * Makes the graphic raycaster a Lua component class over UIBehaviour, with one setting that
 * scripts can write and one camera they can only read.
 */
#include "engine/render/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineGraphicRaycaster(lua::State& s) {
    using engine::GraphicRaycaster;
    // eventCamera has a getter and no setter, and it wraps the raw pointer in engine::Ref so that
    // a script holds a weak handle.
    ComponentClass<GraphicRaycaster, engine::UIBehaviour>(
        s, "Engine.GraphicRaycaster",
        "Finds the graphics of the canvas on its object under a pointer, topmost first.")
        .Property("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
                  &GraphicRaycaster::SetIgnoreReversedGraphics,
                  "Whether graphics turned away from the camera are skipped (default true).")
        .Property(
            "eventCamera",
            [](const GraphicRaycaster& r) { return engine::Ref<engine::Camera>(r.eventCamera()); },
            "The camera that sees the canvas; nil for screen-space overlay.");
}

}  // namespace host
