#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

std::vector<Camera*>& EnabledList() {
    static std::vector<Camera*> enabled;
    return enabled;
}

}  // namespace

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = EnabledList();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main() {
    const auto& enabled = EnabledList();
    auto named = std::find_if(enabled.begin(), enabled.end(),
                              [](const Camera* c) { return c->name() == "Main Camera"; });
    if (named != enabled.end()) return *named;
    auto cameras = allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

Camera::~Camera() {
    OnDisable();
}

void Camera::OnEnable() {
    EnabledList().push_back(this);
}

void Camera::OnDisable() {
    auto& enabled = EnabledList();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

Rect Camera::pixelRect() const {
    auto w = static_cast<float>(Screen::width());
    auto h = static_cast<float>(Screen::height());
    float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w;
    float y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f) * w;
    float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f) * h;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

float Camera::aspect() const {
    Rect pixels = pixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Camera space looks down -z, as OpenGL's does: flip the forward axis.
    Matrix4x4 flip = Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
    const Transform* t = transform();
    return flip * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    float n = nearClipPlane;
    float f = farClipPlane;
    Matrix4x4 p;
    if (orthographic) {
        float top = orthographicSize;
        float right = orthographicSize * aspect();
        p(0, 0) = 1.0f / right;
        p(1, 1) = 1.0f / top;
        p(2, 2) = -2.0f / (f - n);
        p(2, 3) = -(f + n) / (f - n);
        p(3, 3) = 1.0f;
        return p;
    }
    float cot = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    p(0, 0) = cot / aspect();
    p(1, 1) = cot;
    p(2, 2) = -(f + n) / (f - n);
    p(2, 3) = -2.0f * f * n / (f - n);
    p(3, 2) = -1.0f;
    return p;
}

Matrix4x4 Camera::viewProjectionMatrix() const {
    return projectionMatrix() * worldToCameraMatrix();
}

}  // namespace engine
