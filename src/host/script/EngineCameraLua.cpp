/*
 * Describes cameras and their clear modes to Lua: finding cameras, setting up their view, and
 * converting points between world, screen and viewport. Cameras found through the static
 * properties are handed out as Ref handles. Settings are mostly plain fields, while the pixel
 * sizes and matrices are computed by the engine and have no setter.
 */
#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineCamera(lua::State& s) {
    using engine::Camera;
    using engine::Ref;
    // orthographicSize is half the height: a size of 5 shows 10 world units from bottom to top,
    // and 20 across at an aspect of 2. cullingMask is unsigned in the engine but crosses as a
    // signed 32-bit number with the same bits, so all bits set reads as -1; layers 0 and 5
    // together are 1 + 32 = 33. In the point conversions z is a distance, so a flat pointer
    // position needs a z before ScreenToWorldPoint gives a useful point, while the two ray methods
    // ignore it.
    ComponentClass<Camera>(
        s, "Engine.Camera",
        "A view of the world drawn into the screen. Screen points are pixels from the bottom-left "
        "corner; viewport points run from (0, 0) to (1, 1) over the camera's rectangle; in both, z "
        "is the distance from the camera along its forward axis.")
        .StaticProperty(
            "main", [] { return Ref<Camera>(Camera::main()); },
            "The enabled camera named \"Main Camera\", else the first by depth; nil without one.")
        .StaticProperty(
            "allCameras",
            [] {
                // A new list is built at each read. Scripts may keep or change it without touching
                // the engine's own list, but cameras enabled later do not appear in it.
                std::vector<Ref<Camera>> cameras;
                // The engine's order is kept, which is what makes the list run by depth. Each raw
                // pointer is wrapped in a Ref, so a script that keeps the list holds handles and
                // not bare addresses.
                for (Camera* c : Camera::allCameras())
                    cameras.emplace_back(c);
                // With no camera enabled the loop adds nothing and the result is an empty list,
                // whereas main gives nil in that case.
                return cameras;
            },
            "The enabled cameras, by depth.")
        .StaticProperty("allCamerasCount", &Camera::allCamerasCount,
                        "How many cameras are enabled.")
        .Field("orthographic", &Camera::orthographic, "Whether it draws without perspective.")
        .Field("orthographicSize", &Camera::orthographicSize,
               "Half the view's height in world units, when orthographic.")
        .Field("fieldOfView", &Camera::fieldOfView,
               "The vertical field of view in degrees, when perspective.")
        .Field("nearClipPlane", &Camera::nearClipPlane, "The nearest distance it draws.")
        .Field("farClipPlane", &Camera::farClipPlane, "The farthest distance it draws.")
        .Field("clearFlags", &Camera::clearFlags,
               "What it clears before drawing: an Engine.CameraClearFlags.")
        .Field("backgroundColor", &Camera::backgroundColor,
               "The colour it clears to with SolidColor.")
        .Field("depth", &Camera::depth, "Cameras draw from the lowest depth to the highest.")
        .Property(
            "cullingMask", [](const Camera& c) { return static_cast<int32_t>(c.cullingMask); },
            [](Camera& c, int32_t mask) { c.cullingMask = static_cast<uint32_t>(mask); },
            "The object layers it draws: bit n for layer n; -1 is every layer.")
        .Field("rect", &Camera::rect,
               "Where on the screen it draws, normalised: (0, 0, 1, 1) is the whole screen.")
        .Property("pixelRect", &Camera::pixelRect, "Where it draws, in pixels of the screen.")
        .Property("pixelWidth", &Camera::pixelWidth, "The width of pixelRect.")
        .Property("pixelHeight", &Camera::pixelHeight, "The height of pixelRect.")
        .Property("aspect", &Camera::aspect, "Width over height of what it draws.")
        .Property("worldToCameraMatrix", &Camera::worldToCameraMatrix,
                  "From the world into camera space, which looks down its -z axis.")
        .Property("cameraToWorldMatrix", &Camera::cameraToWorldMatrix,
                  "From camera space into the world.")
        .Property("projectionMatrix", &Camera::projectionMatrix,
                  "From camera space into clip space.")
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint,
                {"A world point as a screen point.", {"position"}})
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint,
                {"A world point as a viewport point.", {"position"}})
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint,
                {"The world point at a screen point, z from the camera.", {"position"}})
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint,
                {"The world point at a viewport point, z from the camera.", {"position"}})
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint,
                {"A screen point as a viewport point.", {"position"}})
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint,
                {"A viewport point as a screen point.", {"position"}})
        .Method(
            "ScreenPointToRay", &Camera::ScreenPointToRay,
            {"The ray from the near plane through a screen point; z is not used.", {"position"}})
        .Method(
            "ViewportPointToRay", &Camera::ViewportPointToRay,
            {"The ray from the near plane through a viewport point; z is not used.", {"position"}});
}

void RegisterEngineCameraClearFlags(lua::State& s) {
    using engine::CameraClearFlags;
    // backgroundColor matters with SolidColor. Depth clears the depth buffer and leaves the
    // colours, which lets a camera of higher depth draw over the picture of a lower one; Nothing
    // leaves both as they were.
    lua::Enum<CameraClearFlags>(s, "Engine.CameraClearFlags",
                                "What a camera clears before it draws.")
        .Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing);
}

}  // namespace host
