#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

// How far along the line each point lies, 0 at the first and 1 at the last; evenly spread when
// the line has no length.
std::vector<float> Fractions(const std::vector<Vector3>& points) {
    std::vector<float> at(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        at[i] = at[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    float total = at.back();
    for (size_t i = 0; i < at.size(); ++i)
        at[i] = total > 0.0f ? at[i] / total
                             : static_cast<float>(i) / static_cast<float>(at.size() - 1);
    return at;
}

// The direction across the line at point i, seen by the camera: square to the line and to the
// view.
Vector3 Across(const std::vector<Vector3>& points, size_t i, const Camera& camera) {
    Vector3 along = (points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1]);
    const Transform& eye = *camera.transform();
    Vector3 toEye = camera.orthographic ? -eye.forward() : eye.position() - points[i];
    Vector3 across = Vector3::Cross(along, toEye).normalized();
    // Seen end-on (or a line without length): any direction across the view will do.
    return across == Vector3::zero() ? eye.up() : across;
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.GetPosition: index {0} is out of bounds (0 to {1})", index,
                   positionCount() - 1);
        return {};
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer.SetPosition: index {0} is out of bounds (0 to {1})", index,
                   positionCount() - 1);
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    std::copy_n(positions.begin(), std::min(positions.size(), positions_.size()),
                positions_.begin());
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    std::vector<Vector3> world;
    world.reserve(positions_.size());
    for (const Vector3& p : positions_)
        world.push_back(toWorld.MultiplyPoint3x4(p));
    return world;
}

void LineRenderer::Collect(DrawList& out, const Camera& camera) const {
    if (positions_.size() < 2) return;
    std::vector<Vector3> points = WorldPositions();
    std::vector<float> at = Fractions(points);
    // Two vertices a point: below and above the line.
    std::vector<Vertex> sides(points.size() * 2);
    for (size_t i = 0; i < points.size(); ++i) {
        float half = std::lerp(startWidth, endWidth, at[i]) * widthMultiplier * 0.5f;
        Vector3 across = Across(points, i, camera) * half;
        Color color = Color::Lerp(startColor, endColor, at[i]);
        for (int side = 0; side < 2; ++side) {
            Vertex& v = sides[i * 2 + static_cast<size_t>(side)];
            v.position = side == 0 ? points[i] - across : points[i] + across;
            v.uv = {at[i], static_cast<float>(side)};
            v.SetColor(color);
        }
    }
    std::vector<Vertex> quads;
    quads.reserve((points.size() - 1) * 4);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        quads.push_back(sides[i * 2]);
        quads.push_back(sides[i * 2 + 1]);
        quads.push_back(sides[i * 2 + 3]);
        quads.push_back(sides[i * 2 + 2]);
    }
    out.AddQuads(MakeItem(nullptr, BoundsOf(quads).center), quads);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return {transform()->position(), {}};
    std::vector<Vector3> points = WorldPositions();
    Bounds box{points.front(), {}};
    for (const Vector3& p : points)
        box.Encapsulate(p);
    // Whichever way the line faces the camera, it stays within half its width of its points.
    float half =
        std::max(std::abs(startWidth), std::abs(endWidth)) * std::abs(widthMultiplier) * 0.5f;
    box.extents += Vector3(half, half, half);
    return box;
}

}  // namespace engine
