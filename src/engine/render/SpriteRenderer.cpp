#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/ViewVolume.h"

namespace engine {

namespace {

// A cut across one axis of the picture: where it lies in local units and in texture
// coordinates.
struct Edge {
    float position;
    float uv;
};

// The cuts along one axis, ascending by position: the two sides, or in Sliced mode also the
// inner edges of the border (which share the length when they would overlap).
struct Axis {
    std::array<Edge, 4> edges;
    size_t count = 0;
};

struct AxisInput {
    float length;   // local units
    float pivot;    // 0..1 of the length
    float uvStart;  // texture coordinates of the sprite's rectangle
    float uvLength;
    float borderLow;  // pixels
    float borderHigh;
    float textureSize;  // pixels
    float pixelsPerUnit;
};

Axis Cuts(const AxisInput& in, bool sliced, bool flip) {
    Axis axis;
    float start = -in.pivot * in.length;
    float end = start + in.length;
    axis.edges[axis.count++] = {start, in.uvStart};
    if (sliced) {
        float low = in.borderLow / in.pixelsPerUnit;
        float high = in.borderHigh / in.pixelsPerUnit;
        float fit = low + high > in.length ? in.length / (low + high) : 1.0f;
        axis.edges[axis.count++] = {start + low * fit, in.uvStart + in.borderLow / in.textureSize};
        axis.edges[axis.count++] = {end - high * fit,
                                    in.uvStart + in.uvLength - in.borderHigh / in.textureSize};
    }
    axis.edges[axis.count++] = {end, in.uvStart + in.uvLength};
    if (flip) {
        std::reverse(axis.edges.begin(), axis.edges.begin() + static_cast<long>(axis.count));
        for (size_t i = 0; i < axis.count; ++i)
            axis.edges[i].position = -axis.edges[i].position;
    }
    return axis;
}

}  // namespace

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    if (sprite_ && drawMode_ == SpriteDrawMode::Simple) size_ = sprite_->size();
}

void SpriteRenderer::SetColor(const Color& color) {
    color_ = color;
    tint_.SetColor(color);
}

size_t SpriteRenderer::BuildQuads(Quads& out) const {
    if (!sprite_) return 0;
    bool sliced = drawMode_ == SpriteDrawMode::Sliced;
    Vector2 length = sliced ? size_ : sprite_->size();
    Rect uv = sprite_->uvRect();
    const Vector4& border = sprite_->border();
    float ppu = sprite_->pixelsPerUnit();
    const Texture2D& texture = *sprite_->texture();
    Axis xs = Cuts({std::max(length.x, 0.0f), sprite_->pivot().x, uv.x, uv.width, border.x,
                    border.z, static_cast<float>(texture.width()), ppu},
                   sliced, flipX_);
    Axis ys = Cuts({std::max(length.y, 0.0f), sprite_->pivot().y, uv.y, uv.height, border.y,
                    border.w, static_cast<float>(texture.height()), ppu},
                   sliced, flipY_);

    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    size_t n = 0;
    auto corner = [&](const Edge& x, const Edge& y) {
        Vertex& v = out[n++];
        v = tint_;
        v.position = toWorld.MultiplyPoint3x4({x.position, y.position, 0.0f});
        v.uv = {x.uv, y.uv};
    };
    for (size_t j = 0; j + 1 < ys.count; ++j) {
        if (!(ys.edges[j + 1].position > ys.edges[j].position)) continue;
        for (size_t i = 0; i + 1 < xs.count; ++i) {
            if (!(xs.edges[i + 1].position > xs.edges[i].position)) continue;
            corner(xs.edges[i], ys.edges[j]);
            corner(xs.edges[i], ys.edges[j + 1]);
            corner(xs.edges[i + 1], ys.edges[j + 1]);
            corner(xs.edges[i + 1], ys.edges[j]);
        }
    }
    return n;
}

// Scratch space for the quads: the render phase asks every sprite each frame, so an array of
// 36 vertices made and filled per call would show in its time. Main thread only.
SpriteRenderer::Quads& SpriteRenderer::Scratch() {
    static Quads quads;
    return quads;
}

void SpriteRenderer::Collect(DrawList& out, const Camera&) const {
    Add(out, nullptr);
}

void SpriteRenderer::CollectInView(DrawList& out, const Camera&, const ViewVolume& view) const {
    Add(out, &view);
}

// The render phase culls by the quads it draws: one build a frame, not one for the bounds and
// another for the part.
void SpriteRenderer::Add(DrawList& out, const ViewVolume* view) const {
    Quads& quads = Scratch();
    size_t count = BuildQuads(quads);
    if (count == 0) return;
    std::span<const Vertex> corners(quads.data(), count);
    Bounds box = BoundsOf(corners);
    if (view && view->Excludes(box)) return;
    out.AddQuads(MakeItem(sprite_->texture(), box.center), corners);
}

Bounds SpriteRenderer::bounds() const {
    Quads& quads = Scratch();
    size_t count = BuildQuads(quads);
    if (count == 0) return {transform()->position(), {}};
    return BoundsOf({quads.data(), count});
}

}  // namespace engine
