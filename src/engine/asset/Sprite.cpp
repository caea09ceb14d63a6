/*
 * Holds a checked rectangle of a texture. The constructor refuses bad values, so uvRect can divide
 * without a check: a rectangle that is not empty and lies inside the texture means both texture
 * sizes are above 0.
 */
#include "engine/asset/Sprite.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/asset/Texture2D.h"

namespace engine {

namespace {

// Written so that a NaN anywhere fails.
bool Inside(const Rect& r, const Texture2D& texture) {
    // The far edges may touch the texture's: at a texture width of 64, x 32 with width 32 passes
    // and width 33 fails.
    return r.x >= 0.0f && r.y >= 0.0f && r.width > 0.0f && r.height > 0.0f &&
           r.x + r.width <= static_cast<float>(texture.width()) &&
           r.y + r.height <= static_cast<float>(texture.height());
}

bool FitsIn(const Vector4& border, const Rect& r) {
    // Opposite edges are added, so they may meet but not overlap: left 6 and right 4 just fit a
    // width of 10.
    return border.x >= 0.0f && border.y >= 0.0f && border.z >= 0.0f && border.w >= 0.0f &&
           border.x + border.z <= r.width && border.y + border.w <= r.height;
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               Vector4 border)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {
    // Comes first, because the next check dereferences the texture.
    if (!texture_) throw std::invalid_argument("a sprite needs a texture");
    if (!Inside(rect_, *texture_)) {
        throw std::invalid_argument(
            fmt::format("the rectangle ({}, {}, {}, {}) lies outside the texture '{}' ({} x {})",
                        rect_.x, rect_.y, rect_.width, rect_.height, texture_->name(),
                        texture_->width(), texture_->height()));
    }
    // Negated instead of written as `<= 0`, so that NaN is refused too.
    if (!(pixelsPerUnit_ > 0.0f)) throw std::invalid_argument("pixels per unit must be above 0");
    if (!FitsIn(border_, rect_)) {
        throw std::invalid_argument(
            fmt::format("the border ({}, {}, {}, {}) does not fit in the rectangle ({} x {})",
                        border_.x, border_.y, border_.z, border_.w, rect_.width, rect_.height));
    }
}

const AssetType& Sprite::StaticType() {
    static const AssetType type{"Sprite", "Engine.Sprite", &Asset::StaticType()};
    return type;
}

// In a texture 64 wide, x 32 and width 16 become 0.5 and 0.25.
Rect Sprite::uvRect() const {
    float w = static_cast<float>(texture_->width());
    float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
