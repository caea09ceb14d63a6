#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode {
    // The sprite's rectangle at its own size.
    Simple = 0,
    // Stretched to `size`, keeping its border unstretched (nine-slice).
    Sliced = 1,
};

// Draws a sprite in the plane of its transform (x right, y up), tinted by `color`, with the
// sprite's pivot at the transform's origin. A flip mirrors the picture about the pivot.
class SpriteRenderer : public Renderer {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // In Simple mode `size` follows the sprite.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    const Color& color() const { return color_; }
    void SetColor(const Color& color);
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // The size in local units that Sliced mode draws at.
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& size) { size_ = size; }

    void Collect(DrawList& out, const Camera& camera) const override;
    void CollectInView(DrawList& out, const Camera& camera, const ViewVolume& view) const override;
    Bounds bounds() const override;

  private:
    // Nine slices at most, four corners each.
    using Quads = std::array<Vertex, 36>;
    static Quads& Scratch();
    // The world-space quads; how many vertices of `out` they fill.
    size_t BuildQuads(Quads& out) const;
    // Adds the part, unless a view is given and the quads lie outside it.
    void Add(DrawList& out, const ViewVolume* view) const;

    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    // A vertex of `color_` in bytes, which every corner starts from.
    Vertex tint_;
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_;
};

}  // namespace engine
