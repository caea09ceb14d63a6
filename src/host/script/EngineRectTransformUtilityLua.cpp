#include <tuple>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineRectTransformUtility(lua::State& s) {
    using engine::Camera;
    using engine::RectTransform;
    using engine::RectTransformUtility;
    using engine::Vector2;
    using engine::Vector3;
    lua::Class<RectTransformUtility>(
        s, "Engine.RectTransformUtility",
        "Screen points against interface rectangles; a camera of nil stands for a screen-space "
        "overlay canvas.")
        .Static("ScreenPointToLocalPointInRectangle",
                [](RectTransform* rect, Vector2 screenPoint, Camera* camera) {
                    Vector2 local;
                    bool hit = rect && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                           *rect, screenPoint, camera, local);
                    return std::make_tuple(hit, local);
                },
                {"Whether the point meets the rectangle's plane, and where in its local space.",
                 {"rect", "screenPoint", "camera"}})
        .Static("ScreenPointToWorldPointInRectangle",
                [](RectTransform* rect, Vector2 screenPoint, Camera* camera) {
                    Vector3 world;
                    bool hit = rect && RectTransformUtility::ScreenPointToWorldPointInRectangle(
                                           *rect, screenPoint, camera, world);
                    return std::make_tuple(hit, world);
                },
                {"Whether the point meets the rectangle's plane, and where in the world.",
                 {"rect", "screenPoint", "camera"}})
        .Static("RectangleContainsScreenPoint",
                [](RectTransform* rect, Vector2 screenPoint, Camera* camera) {
                    return rect && RectTransformUtility::RectangleContainsScreenPoint(
                                       *rect, screenPoint, camera);
                },
                {"Whether the screen point lies in the rectangle, edges included.",
                 {"rect", "screenPoint", "camera"}})
        .Static("WorldToScreenPoint",
                [](Camera* camera, Vector3 world) {
                    return RectTransformUtility::WorldToScreenPoint(camera, world);
                },
                {"A world point as a screen point.", {"camera", "worldPoint"}});
}

}  // namespace host
