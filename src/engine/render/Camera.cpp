/*
 * Tracks the enabled cameras and converts points between world, viewport and screen space.
 * Viewport coordinates run from 0 to 1 over the camera's rectangle, screen coordinates are pixels,
 * and in both z is the distance in front of the camera. Conversions chain: screen goes to
 * viewport, viewport is unprojected to world, and a ray joins two such world points. Matrices and
 * the pixel rectangle are worked out on each call from the transform, the fields and the screen
 * size, so nothing has to be refreshed when those change.
 */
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
    // Sorts a copy, because main() relies on the list itself staying in enabling order. The stable
    // sort keeps that order among equal depths.
    std::vector<Camera*> cameras = EnabledList();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

int Camera::allCamerasCount() {
    return static_cast<int>(EnabledList().size());
}

// The first enabled camera named "Main Camera" wins; failing that, the one with the lowest depth,
// and null when none is enabled.
Camera* Camera::main() {
    const auto& enabled = EnabledList();
    auto named = std::find_if(enabled.begin(), enabled.end(),
                              [](const Camera* c) { return c->name() == "Main Camera"; });
    if (named != enabled.end()) return *named;
    auto cameras = allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

Camera::~Camera() {
    // A destroyed camera must not stay in the list; removing it twice does nothing.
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
    // The edges are clamped, not the size: x 0.5 with width 0.75 on a screen 800 wide gives 400 to
    // 800.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w;
    float y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
    // A rectangle of negative size is empty, not mirrored.
    float x1 = std::max(x0, std::clamp(rect.x + rect.width, 0.0f, 1.0f) * w);
    float y1 = std::max(y0, std::clamp(rect.y + rect.height, 0.0f, 1.0f) * h);
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    // An empty viewport draws nothing; 1 keeps its matrices finite.
    Rect pixels = pixelRect();
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Camera space looks down -z, as OpenGL's does: flip the forward axis.
    Matrix4x4 flip = Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
    const Transform* t = transform();
    // Built with unit scale, so scaling the camera's object does not change the view.
    return flip * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    float n = nearClipPlane;
    float f = farClipPlane;
    Matrix4x4 p;
    if (orthographic) {
        // orthographicSize is half the visible height: 5 at aspect 2 shows 10 units up and 20
        // across.
        float top = orthographicSize;
        float right = orthographicSize * aspect();
        p(0, 0) = 1.0f / right;
        p(1, 1) = 1.0f / top;
        // Together with the next term, maps depth n to -1 and depth f to 1; the two planes must
        // differ.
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
    // Puts the depth, -z, into clip w, so that dividing by it shrinks distant points.
    p(3, 2) = -1.0f;
    return p;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return worldToCameraMatrix().inverse();
}

Matrix4x4 Camera::viewProjectionMatrix() const {
    return projectionMatrix() * worldToCameraMatrix();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // A point in the camera's plane has no projection; keep the numbers finite.
    float w = clip.w == 0.0f ? 1.0f : clip.w;
    // Turns -1 to 1 into 0 to 1. A negative z marks a point behind the camera; in perspective its
    // x and y come out mirrored, as w is negative too.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    // The points of the near and far planes over the viewport point lie on one line in camera
    // space (through the eye when perspective); take the one at the asked depth.
    Matrix4x4 unproject = projectionMatrix().inverse();
    float x = position.x * 2.0f - 1.0f;
    float y = position.y * 2.0f - 1.0f;
    Vector3 nearPoint = unproject.MultiplyPoint({x, y, -1.0f});
    Vector3 farPoint = unproject.MultiplyPoint({x, y, 1.0f});
    float span = farPoint.z - nearPoint.z;
    // Depth d lies at z = -d: with planes at 1 and 11, depth 6 gives (-6 + 1) / -10 = 0.5. Since t
    // is not clamped, depths beyond the planes work too.
    float t = span == 0.0f ? 0.0f : (-position.z - nearPoint.z) / span;
    return cameraToWorldMatrix().MultiplyPoint3x4(nearPoint + (farPoint - nearPoint) * t);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    Rect pixels = pixelRect();
    // An empty viewport gives 0 here instead of a division by zero.
    float x = pixels.width > 0.0f ? (position.x - pixels.x) / pixels.width : 0.0f;
    float y = pixels.height > 0.0f ? (position.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    Rect pixels = pixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height,
            position.z};
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    // The z passed in is ignored, and the ray starts on the near plane rather than at the camera's
    // position.
    Vector3 from = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    Vector3 to = ViewportToWorldPoint({position.x, position.y, farClipPlane});
    return {from, to - from};
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine
