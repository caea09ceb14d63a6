#pragma once

#include <memory>

#include "engine/asset/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

// A rectangle of a texture to draw, in the texture's pixels from its bottom-left corner, with
// its pivot (0..1 of the rectangle), the pixels that make one world unit, and its border for
// nine-slice drawing (pixels kept unstretched at the left, bottom, right and top edges).
class Sprite final : public Asset {
  public:
    // Throws std::invalid_argument, naming the texture, for a rectangle that is empty or not
    // inside the texture, pixels per unit that are not above 0, or a border that is negative or
    // wider than the rectangle.
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, Vector4 border = {});

    static const AssetType& StaticType();
    const AssetType& Type() const override { return StaticType(); }

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top, in pixels.
    const Vector4& border() const { return border_; }

    // The rectangle in texture coordinates.
    Rect uvRect() const;
    // The size in world units.
    Vector2 size() const { return rect_.size() / pixelsPerUnit_; }

  private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
};

}  // namespace engine
