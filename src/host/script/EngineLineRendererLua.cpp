/*
 * Exposes the line renderer to Lua as a subclass of Renderer. Points go through methods and a
 * count that call into the engine, while widths, colours and the space flag are bound as plain
 * data members. positionCount has to be set before the points, since setting points does not make
 * the line longer.
 */
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineLineRenderer(lua::State& s) {
    using engine::LineRenderer;
    using engine::Vector3;
    ComponentClass<LineRenderer, engine::Renderer>(
        s, "Engine.LineRenderer", "Draws a line through its points, facing the camera.")
        .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount,
                  "How many points the line has; new ones are at the origin.")
        .Method("GetPosition", &LineRenderer::GetPosition,
                {"A point; outside the count it logs an error and gives zero.", {"index"}})
        .Method("SetPosition", &LineRenderer::SetPosition,
                {"Moves a point; outside the count it logs an error.", {"index", "position"}})
        .Method("GetPositions", &LineRenderer::GetPositions, "Every point, in order.")
        .Method(
            "SetPositions",
            [](LineRenderer& line, const std::vector<Vector3>& positions) {
                // With positionCount at 2, a list of three points sets two and drops the third;
                // with it at 4, the same list leaves the fourth point as it was.
                line.SetPositions(positions);
            },
            {"Sets the first points; the count stays, so extra ones are ignored.", {"positions"}})
        .Field("useWorldSpace", &LineRenderer::useWorldSpace,
               "Points in the world (true) or in the object's space.")
        .Field("startWidth", &LineRenderer::startWidth, "Width at the first point, world units.")
        .Field("endWidth", &LineRenderer::endWidth, "Width at the last point, world units.")
        .Field("widthMultiplier", &LineRenderer::widthMultiplier, "Scales both widths.")
        .Field("startColor", &LineRenderer::startColor, "Colour at the first point.")
        .Field("endColor", &LineRenderer::endColor, "Colour at the last point.");
}

}  // namespace host
