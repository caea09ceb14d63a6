/*
 * Exposes the base of drawn interface elements to scripts. Colour, material and the pointer target
 * flag can be written, while the rectangle, canvas, renderer and draw depth are read only. Dirty
 * marks can be set for each aspect by itself or for all at once, and the fades act on the
 * renderer's colour and alpha. Most members bind straight to the engine; wrappers appear only
 * where a pointer to another component must become a Ref.
 */
#include "engine/asset/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineGraphic(lua::State& s) {
    using engine::Graphic;
    using engine::Ref;
    // Two materials are exposed: material is the one a script assigns, and materialForRendering is
    // what remains after the modifiers, so it has no setter. CrossFadeColor and CrossFadeAlpha
    // target the canvas renderer, whose colour and alpha multiply the mesh, which is a different
    // value from the color property here. Bound as plain member functions, the fades and Raycast
    // declare no optional arguments or defaults of their own.
    ComponentClass<Graphic, engine::UIBehaviour>(
        s, "Engine.Graphic",
        "The base of what an interface draws: a colour, a material and a mesh over its "
        "rectangle, rebuilt before drawing when marked dirty.")
        .Property("color", &Graphic::color, &Graphic::SetColor, "Its colour.")
        .Property("material", &Graphic::material, &Graphic::SetMaterial,
                  "Its material; nil gives the default interface material.")
        .Property("materialForRendering", &Graphic::materialForRendering,
                  "The material after every material modifier on its object.")
        .Property("mainTexture", &Graphic::mainTexture, "The texture it draws; nil is white.")
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget,
                  "Whether the pointer can hit it.")
        .Property(
            "rectTransform",
            [](const Graphic& g) { return Ref<engine::RectTransform>(g.rectTransform()); },
            "Its rectangle.")
        .Property(
            "canvas", [](const Graphic& g) { return Ref<engine::Canvas>(g.canvas()); },
            "The nearest enabled canvas at or above it.")
        .Property(
            "canvasRenderer",
            [](const Graphic& g) { return Ref<engine::CanvasRenderer>(g.canvasRenderer()); },
            "The renderer holding its mesh.")
        .Property("depth", &Graphic::depth,
                  "Its place in the draw order of its canvas; -1 when not drawn.")
        .Method("SetAllDirty", &Graphic::SetAllDirty, "Marks layout, mesh and material dirty.")
        .Method("SetLayoutDirty", &Graphic::SetLayoutDirty, "Marks its layout dirty.")
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty, "Marks its mesh dirty.")
        .Method("SetMaterialDirty", &Graphic::SetMaterialDirty, "Marks its material dirty.")
        .Method("SetNativeSize", &Graphic::SetNativeSize,
                "Sizes its rectangle to what it draws, where that has a size.")
        .Method("Raycast", &Graphic::Raycast,
                {"Whether a pointer at the screen point may hit it (its filters and those above).",
                 {"screenPoint", "eventCamera"}})
        .Method("CrossFadeColor", &Graphic::CrossFadeColor,
                {"Fades its renderer's colour to a target.",
                 {"targetColor", "duration", "ignoreTimeScale", "useAlpha", "useRGB"}})
        .Method(
            "CrossFadeAlpha", &Graphic::CrossFadeAlpha,
            {"Fades its renderer's alpha to a target.", {"alpha", "duration", "ignoreTimeScale"}});
}

}  // namespace host
