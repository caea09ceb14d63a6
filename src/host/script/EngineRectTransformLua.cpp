#include <array>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"
#include "lua/EnumBuilder.h"

namespace host {

namespace {

std::vector<engine::Vector3> Corners(const engine::RectTransform& rect, bool world) {
    std::array<engine::Vector3, 4> corners;
    if (world) {
        rect.GetWorldCorners(corners);
    } else {
        rect.GetLocalCorners(corners);
    }
    return {corners.begin(), corners.end()};
}

}  // namespace

void RegisterEngineRectTransform(lua::State& s) {
    using engine::RectTransform;
    ComponentClass<RectTransform, engine::Transform>(
        s, "Engine.RectTransform",
        "The placement of an interface object: a rectangle tied by its anchors (0..1 of the "
        "parent's rectangle) to its parent, its pivot placed at the anchored position.")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin,
                  "The lower-left anchor, 0..1 of the parent's rectangle.")
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax,
                  "The upper-right anchor, 0..1 of the parent's rectangle.")
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot,
                  "The point it is placed and turned about, 0..1 of its own rectangle.")
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetAnchoredPosition,
                  "Where the pivot sits, from the point between the anchors.")
        .Property("anchoredPosition3D", &RectTransform::anchoredPosition3D,
                  &RectTransform::SetAnchoredPosition3D, "The anchored position with local z.")
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta,
                  "Its size less the distance between the anchors.")
        .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin,
                  "Its lower-left corner from the lower-left anchor.")
        .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax,
                  "Its upper-right corner from the upper-right anchor.")
        .Property("rect", &RectTransform::rect, "Its rectangle in local space, from the pivot.")
        .Method(
            "GetLocalCorners", [](const RectTransform& r) { return Corners(r, false); },
            "Its corners in local space: bottom-left, top-left, top-right, bottom-right.")
        .Method(
            "GetWorldCorners", [](const RectTransform& r) { return Corners(r, true); },
            "Its corners in the world, in the same order.")
        .Method("SetSizeWithCurrentAnchors",
                [](RectTransform& r, int axis, float size) {
                    r.SetSizeWithCurrentAnchors(
                        detail::EnumFromScript<RectTransform::Axis>(axis, 2, "axis"), size);
                },
                {"Sets its size along an Engine.RectTransform.Axis, keeping the anchors.",
                 {"axis", "size"}})
        .Method("SetInsetAndSizeFromParentEdge",
                [](RectTransform& r, int edge, float inset, float size) {
                    r.SetInsetAndSizeFromParentEdge(
                        detail::EnumFromScript<RectTransform::Edge>(edge, 4, "edge"), inset, size);
                },
                {"Anchors it to an Engine.RectTransform.Edge of its parent, inset from it and size "
                 "long.",
                 {"edge", "inset", "size"}})
        .Method("ForceUpdateRectTransforms", &RectTransform::ForceUpdateRectTransforms,
                "Recomputes its rectangle from the parent's at once.");
    lua::Enum<RectTransform::Edge>(s, "Engine.RectTransform.Edge", "An edge of the parent.")
        .Value("Left", RectTransform::Edge::Left)
        .Value("Right", RectTransform::Edge::Right)
        .Value("Top", RectTransform::Edge::Top)
        .Value("Bottom", RectTransform::Edge::Bottom);
    lua::Enum<RectTransform::Axis>(s, "Engine.RectTransform.Axis", "A direction of a rectangle.")
        .Value("Horizontal", RectTransform::Axis::Horizontal)
        .Value("Vertical", RectTransform::Axis::Vertical);
}

}  // namespace host
