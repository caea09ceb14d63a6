/*
 * Describes the canvas, the root of an interface, and its render modes to Lua. The mode crosses as
 * a plain number that is converted back on the way in, and cameras and canvases go out as Ref
 * handles. One call registers both the component and the enum its renderMode uses.
 */
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineCanvas(lua::State& s) {
    using engine::Camera;
    using engine::Canvas;
    using engine::Ref;
    // The render mode decides which settings count: planeDistance applies to a screen-space camera
    // canvas, and worldCamera to that one and to a world canvas. sortingLayerName and
    // sortingLayerID set the same layer, so the later write wins. With a scaleFactor of 2, a
    // graphic 100 canvas units wide covers 200 screen pixels.
    ComponentClass<Canvas, engine::Behaviour>(
        s, "Engine.Canvas",
        "The root of an interface: draws the graphics below it in hierarchy order, over the "
        "screen, in front of a camera, or in the world.")
        .Property(
            "renderMode", [](const Canvas& c) { return static_cast<int>(c.renderMode()); },
            [](Canvas& c, int mode) {
                // The number comes from a script and may be no mode at all, so it goes through
                // EnumFromScript instead of a bare cast. The 3 matches the three modes registered
                // below; a new mode needs both changed. The last argument repeats the property's
                // name and should follow it if it is renamed.
                c.SetRenderMode(detail::EnumFromScript<Canvas::RenderMode>(mode, 3, "renderMode"));
            },
            "An Engine.RenderMode.")
        .Property(
            "worldCamera", [](const Canvas& c) { return Ref<Camera>(c.worldCamera()); },
            [](Canvas& c, Camera* camera) { c.SetWorldCamera(camera); },
            "The camera of a screen-space camera canvas (and the event camera of a world one).")
        .Property("planeDistance", &Canvas::planeDistance, &Canvas::SetPlaneDistance,
                  "How far in front of its camera a screen-space camera canvas sits.")
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder,
                  "Its order within its sorting layer; higher draws later.")
        .Property(
            "sortingLayerName", &Canvas::sortingLayerName,
            [](Canvas& c, const std::string& name) { c.SetSortingLayerName(name); },
            "Its sorting layer; a name that is not a layer gives \"Default\".")
        .Property("sortingLayerID", &Canvas::sortingLayerID, &Canvas::SetSortingLayerID,
                  "Its sorting layer by place in the layer list.")
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting,
                  "A nested canvas drawn on its own with its own sorting order.")
        .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor,
                  "Screen pixels per canvas unit; values not above 0 are ignored.")
        .Property("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit,
                  &Canvas::SetReferencePixelsPerUnit,
                  "Sprite pixels that make one canvas unit at a sprite's own pixels per unit.")
        .Property("isRootCanvas", &Canvas::isRootCanvas, "No enabled canvas above it.")
        .Property(
            "rootCanvas", [](Canvas& c) { return Ref<Canvas>(c.rootCanvas()); },
            "The topmost enabled canvas at or above it.")
        .Property("pixelRect", &Canvas::pixelRect, "The screen area it covers, in pixels.");
    // The enum is nested in Canvas in the engine, but scripts find it as Engine.RenderMode,
    // directly under Engine.
    lua::Enum<Canvas::RenderMode>(s, "Engine.RenderMode", "How a canvas is drawn.")
        .Value("ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", Canvas::RenderMode::WorldSpace);
}

}  // namespace host
