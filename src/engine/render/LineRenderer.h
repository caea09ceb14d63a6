#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a line through its points as a strip of quads that faces the camera. Width and colour
// run from their start values at the first point to their end values at the last, by the
// distance along the line. The texture's u runs the same way, v across the line.
class LineRenderer : public Renderer {
  public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin; a negative count is 0.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 logs an error: the get gives zero, the set does
    // nothing.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    // Sets the first points from `positions`; the count stays, so extra ones are ignored.
    void SetPositions(std::span<const Vector3> positions);

    // World-space points, or points in the transform's space. Widths are world units either way.
    bool useWorldSpace = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    void Collect(DrawList& out, const Camera& camera) const override;
    Bounds bounds() const override;

  private:
    std::vector<Vector3> WorldPositions() const;

    std::vector<Vector3> positions_;
};

}  // namespace engine
