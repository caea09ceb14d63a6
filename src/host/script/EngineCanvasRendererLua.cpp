/*
 * Binds the canvas renderer to scripts through one builder chain that hands engine member
 * functions straight to ComponentClass, so no wrapper here changes an argument or a result. Colour
 * and alpha are exposed as getter and setter methods, while culling is a property that reads and
 * writes.
 */
#include "engine/ui/CanvasRenderer.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineCanvasRenderer(lua::State& s) {
    using engine::CanvasRenderer;
    // GetInheritedAlpha has no setter beside it: scripts can read the alpha that comes from above,
    // but change only the renderer's own.
    ComponentClass<CanvasRenderer>(
        s, "Engine.CanvasRenderer",
        "The built mesh of one graphic and what it draws with; its colour and alpha multiply "
        "into the mesh when drawn.")
        .Method("GetColor", &CanvasRenderer::GetColor, "The colour the mesh is multiplied by.")
        .Method("SetColor", &CanvasRenderer::SetColor,
                {"Sets the colour the mesh is multiplied by.", {"color"}})
        .Method("GetAlpha", &CanvasRenderer::GetAlpha, "The alpha the mesh is multiplied by.")
        .Method("SetAlpha", &CanvasRenderer::SetAlpha,
                {"Sets the alpha the mesh is multiplied by.", {"alpha"}})
        .Method("GetInheritedAlpha", &CanvasRenderer::GetInheritedAlpha,
                "The alpha of the canvas groups above.")
        .Property("cull", &CanvasRenderer::cull, &CanvasRenderer::SetCull, "Not drawn while true.")
        .Method("Clear", &CanvasRenderer::Clear, "Drops the mesh until the graphic rebuilds it.");
}

}  // namespace host
