#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the world drawn into the screen, or into its normalised viewport rectangle of it.
// It looks along its transform's forward axis; world space is left-handed (x right, y up, z
// forward) and clip space is OpenGL's (z from -1 at the near plane to 1 at the far one).
class Camera : public Behaviour {
  public:
    // Enabled cameras on active objects, by depth (then the order they became so).
    static std::vector<Camera*> allCameras();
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
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // projection * worldToCamera.
    Matrix4x4 viewProjectionMatrix() const;
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace engine
