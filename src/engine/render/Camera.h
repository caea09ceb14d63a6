#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {

// What a camera clears before it draws: colour and depth, depth only, or nothing. The engine has
// no skies, so Skybox clears as SolidColor.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the world drawn into the screen, or into its normalised viewport rectangle of it.
// It looks along its transform's forward axis; world space is left-handed (x right, y up, z
// forward) and clip space is OpenGL's (z from -1 at the near plane to 1 at the far one).
//
// Points come in three spaces: world; screen, in pixels from the bottom-left corner of the
// screen; viewport, normalised over the camera's pixel rectangle ((0, 0) bottom-left, (1, 1)
// top-right). In screen and viewport points z is the distance from the camera along its forward
// axis, in world units.
class Camera : public Behaviour {
  public:
    // Enabled cameras on active objects, by depth (then the order they became so).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    // The enabled camera named "Main Camera", else the first of allCameras; none without one.
    static Camera* main();
    ~Camera() override;

    bool orthographic = false;
    // Half the view's height in world units, for an orthographic camera.
    float orthographicSize = 5.0f;
    // The vertical field of view in degrees, for a perspective camera.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    float depth = 0.0f;
    // The object layers it draws: bit n for layer n.
    uint32_t cullingMask = 0xffffffffu;
    // The viewport, normalised: (0, 0, 1, 1) is the whole screen.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    // The viewport in pixels of the screen, clipped to it.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Camera space looks down its -z axis, as OpenGL's does.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // projection * worldToCamera.
    Matrix4x4 viewProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    // An empty pixel rectangle maps every screen point to viewport (0, 0).
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // From the near plane through the point, away from the camera (its forward axis when
    // orthographic); z of the point is not used.
    Ray ViewportPointToRay(const Vector3& position) const;
    Ray ScreenPointToRay(const Vector3& position) const;
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
