/*
 * Turns a sprite, a colour and the fill settings into the vertices and triangles of a UI
 * rectangle. Setters ignore unchanged values and otherwise mark the graphic dirty; OnPopulateMesh
 * then chooses a rectangle and texture area and passes them to the builder for the current type.
 * Simple, sliced, tiled and straight fills are made of quads from AddQuad, while radial fills
 * build a triangle fan. The sprite is read through overrideSprite, so an override affects size,
 * texture and mesh alike.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

namespace {

// Undoes Inverse for a rectangle with non-empty axes; AddRadial chains the two to carry a point
// from the drawn rectangle into texture space.
Vector2 Lerp(const Rect& r, Vector2 t) {
    return {r.x + r.width * t.x, r.y + r.height * t.y};
}

// Where `p` lies in `r`, 0..1 on each axis (0 for an empty axis).
Vector2 Inverse(const Rect& r, Vector2 p) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0};
}

void AddQuad(VertexHelper& vh, Vector2 min, Vector2 max, Color32 c, Vector2 uvMin, Vector2 uvMax) {
    // Indices count from the vertices already present, so quads can be appended to a mesh in any
    // number. Corners run bottom-left, top-left, top-right, bottom-right, and both triangles keep
    // that winding.
    int first = vh.currentVertCount();
    vh.AddVert(Vector3(min.x, min.y), c, {uvMin.x, uvMin.y});
    vh.AddVert(Vector3(min.x, max.y), c, {uvMin.x, uvMax.y});
    vh.AddVert(Vector3(max.x, max.y), c, {uvMax.x, uvMax.y});
    vh.AddVert(Vector3(max.x, min.y), c, {uvMax.x, uvMin.y});
    vh.AddTriangle(first, first + 1, first + 2);
    vh.AddTriangle(first + 2, first + 3, first);
}

// Where the ray from `from` (inside or on the edge of `r`) along `direction` leaves `r`.
Vector2 Exit(const Rect& r, Vector2 from, Vector2 direction) {
    // Each side the ray heads for gives a distance, and the nearest wins. Components within 1e-6
    // of zero are skipped because Direction(-90) yields a tiny x rather than exactly 0. From (50,
    // 25) in a 100 by 50 rectangle at the origin, straight down gives t = 25 and the point (50,
    // 0).
    float t = 1e30f;
    if (direction.x > 1e-6f) t = std::min(t, (r.xMax() - from.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, (r.xMin() - from.x) / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (r.yMax() - from.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, (r.yMin() - from.y) / direction.y);
    return from + direction * t;
}

Vector2 Direction(float degrees) {
    float radians = degrees * Mathf::Deg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Compares pointers, so changes made inside the same Sprite object do not trigger a rebuild.
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
}

const std::shared_ptr<Sprite>& Image::overrideSprite() const {
    return overrideSprite_ ? overrideSprite_ : sprite_;
}

// Passing null removes the override, and overrideSprite falls back to the plain sprite.
void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == overrideSprite_) return;
    overrideSprite_ = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (type == type_) return;
    type_ = type;
    Changed();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == fillMethod_) return;
    fillMethod_ = method;
    // An origin number means a different side or corner under each method, so it starts over.
    // Callers must set the method before the origin.
    fillOrigin_ = 0;
    Changed();
}

void Image::SetFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    // Stored without a range check; AddRadial wraps it into 0..3, and straight fills only test for
    // 1.
    fillOrigin_ = origin;
    Changed();
}

void Image::SetFillAmount(float amount) {
    // Clamping before the comparison means that setting 1.5 on a full image changes nothing and
    // causes no rebuild.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    Changed();
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == fillClockwise_) return;
    fillClockwise_ = clockwise;
    Changed();
}

void Image::SetFillCenter(bool fill) {
    if (fill == fillCenter_) return;
    fillCenter_ = fill;
    Changed();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve == preserveAspect_) return;
    preserveAspect_ = preserve;
    Changed();
}

void Image::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

float Image::pixelsPerUnit() const {
    float reference = 100.0f;
    if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit();
    const auto& shown = overrideSprite();
    float spritePixels = shown ? shown->pixelsPerUnit() : 100.0f;
    // A sprite with 200 pixels per unit on a reference of 100 gives 2, so 64 sprite pixels span 32
    // canvas units. Callers divide by this result; a reference of zero or less yields 1.
    return reference > 0 ? spritePixels / reference : 1.0f;
}

std::shared_ptr<Texture2D> Image::mainTexture() const {
    const auto& shown = overrideSprite();
    return shown ? shown->texture() : nullptr;
}

void Image::SetNativeSize() {
    const auto& shown = overrideSprite();
    if (!shown) return;
    RectTransform* rect = rectTransform();
    // sizeDelta is relative to the span between the anchors, so they are brought together first to
    // make it the full size.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(shown->rect().size() / pixelsPerUnit());
}

Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    const auto& shown = overrideSprite();
    // The height checks also protect the two ratio divisions below.
    if (!preserveAspect_ || !shown || shown->rect().height <= 0 || r.height <= 0) return r;
    float spriteRatio = shown->rect().width / shown->rect().height;
    Vector2 pivot = rectTransform()->pivot();
    // A wider sprite keeps the full width and loses height, otherwise the reverse. A 200 by 100
    // sprite in a 100 by 100 rectangle becomes 50 high, and a pivot of 0.5 moves it up by 25; the
    // pivot decides how the leftover room is split.
    if (spriteRatio > r.width / r.height) {
        float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& toFill) {
    toFill.Clear();
    const auto& shown = overrideSprite();
    Rect uv = shown ? shown->uvRect() : Rect(0, 0, 1, 1);
    // Sliced and tiled images ignore preserveAspect and cover the whole rectangle.
    bool aspectKept = type_ == Type::Simple || type_ == Type::Filled;
    Rect r = aspectKept ? DrawingRect() : GetPixelAdjustedRect();
    // Slicing and tiling need a sprite; without one the rectangle is plain.
    Type drawn = shown || type_ == Type::Filled ? type_ : Type::Simple;
    switch (drawn) {
        case Type::Simple:
            AddSimple(toFill, r, uv);
            break;
        case Type::Sliced:
            AddSliced(toFill, r);
            break;
        case Type::Tiled:
            AddTiled(toFill, r);
            break;
        case Type::Filled:
            AddFilled(toFill, r, uv);
            break;
    }
}

void Image::AddSimple(VertexHelper& vh, const Rect& r, const Rect& uv) const {
    AddQuad(vh, r.min(), r.max(), Color32::From(color()), uv.min(), uv.max());
}

// Three columns and three rows: the border keeps its size (shrunk in proportion when the
// rectangle is smaller than the two borders together), the middle stretches.
void Image::AddSliced(VertexHelper& vh, const Rect& r) const {
    // Dereferenced unchecked: OnPopulateMesh picks this builder only when there is a sprite, and
    // the same holds for AddTiled.
    const Sprite& shown = *overrideSprite();
    Vector4 border = shown.border() / pixelsPerUnit();
    auto fit = [](float low, float high, float size) {
        float both = low + high;
        // Borders of 30 and 10 in a size of 20 scale by 0.5 to 15 and 5. The inner lines then meet
        // instead of crossing, and the middle is empty.
        float scale = both > size && both > 0 ? size / both : 1.0f;
        return std::array<float, 2>{low * scale, high * scale};
    };
    auto [left, right] = fit(border.x, border.z, r.width);
    auto [bottom, top] = fit(border.y, border.w, r.height);
    const Rect& spriteRect = shown.rect();
    Vector2 textureSize = spriteRect.size();
    Rect uv = shown.uvRect();
    std::array<float, 4> xs{r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    std::array<float, 4> ys{r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    auto uvAt = [&](float pixels, float size, float start, float span) {
        return size > 0 ? start + span * pixels / size : start;
    };
    // Texture cuts use the border in sprite pixels, not the fitted one, so a shrunken border still
    // shows its whole artwork. A border of 16 on a 64 pixel sprite cuts at a quarter of the
    // texture span.
    std::array<float, 4> us{uv.xMin(), uvAt(shown.border().x, textureSize.x, uv.x, uv.width),
                            uvAt(textureSize.x - shown.border().z, textureSize.x, uv.x, uv.width),
                            uv.xMax()};
    std::array<float, 4> vs{uv.yMin(), uvAt(shown.border().y, textureSize.y, uv.y, uv.height),
                            uvAt(textureSize.y - shown.border().w, textureSize.y, uv.y, uv.height),
                            uv.yMax()};
    Color32 c = Color32::From(color());
    for (size_t col = 0; col < 3; ++col) {
        for (size_t row = 0; row < 3; ++row) {
            if (!fillCenter_ && col == 1 && row == 1) continue;
            // Zero borders and a squeezed-out middle leave empty cells, which add no quads.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            AddQuad(vh, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, c, {us[col], vs[row]},
                    {us[col + 1], vs[row + 1]});
        }
    }
}

// Whole tiles of the sprite's size from the bottom-left corner; the last row and column are
// cut, with their texture coordinates cut to match.
void Image::AddTiled(VertexHelper& vh, const Rect& r) const {
    const Sprite& shown = *overrideSprite();
    Vector2 tile = shown.rect().size() / pixelsPerUnit();
    Rect uv = shown.uvRect();
    if (tile.x <= 0 || tile.y <= 0) return;
    // A runaway count (a huge rectangle over a tiny sprite) is capped rather than built.
    constexpr float kMaxTiles = 16384.0f;
    if ((r.width / tile.x) * (r.height / tile.y) > kMaxTiles) {
        // Scaling both sides by the square root divides the count by the full excess: 65536 tiles
        // are four times the cap, so each side doubles and 16384 remain.
        tile = tile * std::sqrt((r.width / tile.x) * (r.height / tile.y) / kMaxTiles);
    }
    Color32 c = Color32::From(color());
    // The small margin keeps rounding in the repeated additions from starting a sliver of a tile
    // at the far edge.
    for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += tile.y) {
        float y2 = std::min(y + tile.y, r.yMax());
        // In a rectangle 80 high with tiles of 32, the third row is 16 high and takes half of the
        // texture's height.
        float v2 = uv.y + uv.height * (y2 - y) / tile.y;
        for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tile.x) {
            float x2 = std::min(x + tile.x, r.xMax());
            float u2 = uv.x + uv.width * (x2 - x) / tile.x;
            AddQuad(vh, {x, y}, {x2, y2}, c, uv.min(), {u2, v2});
        }
    }
}

void Image::AddFilled(VertexHelper& vh, const Rect& r, const Rect& uv) const {
    // An empty fill adds no geometry, which also spares AddRadial a sweep of zero.
    if (fillAmount_ <= 0) return;
    if (fillMethod_ != FillMethod::Horizontal && fillMethod_ != FillMethod::Vertical) {
        AddRadial(vh, r, uv);
        return;
    }
    Rect part = r;
    Rect partUv = uv;
    bool horizontal = fillMethod_ == FillMethod::Horizontal;
    // Any origin other than 1 counts as the left or bottom side.
    bool fromFar = fillOrigin_ == 1;
    if (horizontal) {
        // Position and texture are cut by the same fraction, so the fill uncovers the sprite
        // instead of squeezing it. A width of 200 at 0.25 from the right draws the last 50 units
        // with the last quarter of the texture.
        float width = r.width * fillAmount_;
        float uvWidth = uv.width * fillAmount_;
        part.x = fromFar ? r.xMax() - width : r.x;
        partUv.x = fromFar ? uv.xMax() - uvWidth : uv.x;
        part.width = width;
        partUv.width = uvWidth;
    } else {
        float height = r.height * fillAmount_;
        float uvHeight = uv.height * fillAmount_;
        part.y = fromFar ? r.yMax() - height : r.y;
        partUv.y = fromFar ? uv.yMax() - uvHeight : uv.y;
        part.height = height;
        partUv.height = uvHeight;
    }
    AddSimple(vh, part, partUv);
}

// A fan from the fill's centre over the part of the rectangle the swept angle covers.
void Image::AddRadial(VertexHelper& vh, const Rect& r, const Rect& uv) const {
    // The second modulo handles negative origins: -1 becomes 3.
    int origin = ((fillOrigin_ % 4) + 4) % 4;
    // Angles grow counter-clockwise, so a clockwise fill runs with a negative sign.
    float sign = fillClockwise_ ? -1.0f : 1.0f;
    Vector2 center;
    float start = 0;
    float sweep = 360;
    if (fillMethod_ == FillMethod::Radial360) {
        static constexpr std::array<float, 4> kStart{-90, 180, 90, 0};  // bottom, left, top, right
        center = r.center();
        start = kStart[static_cast<size_t>(origin)];
    } else if (fillMethod_ == FillMethod::Radial180) {
        static constexpr std::array<float, 4> kInward{90, 0, -90, 180};
        static constexpr std::array<Vector2, 4> kEdge{Vector2{0.5f, 0}, Vector2{0, 0.5f},
                                                      Vector2{0.5f, 1}, Vector2{1, 0.5f}};
        center = Lerp(r, kEdge[static_cast<size_t>(origin)]);
        // Starting 90 degrees before the inward direction centres the half turn on it. From the
        // bottom, clockwise, the start is 90 + 90 = 180 (left), and the sweep passes up and ends
        // at the right. Radial90 does the same with 45 degrees around its corner's diagonal.
        start = kInward[static_cast<size_t>(origin)] - sign * 90;
        sweep = 180;
    } else {
        static constexpr std::array<float, 4> kInward{45, -45, -135, 135};
        static constexpr std::array<Vector2, 4> kCorner{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1},
                                                        Vector2{1, 0}};
        center = Lerp(r, kCorner[static_cast<size_t>(origin)]);
        start = kInward[static_cast<size_t>(origin)] - sign * 45;
        sweep = 90;
    }
    float end = sweep * fillAmount_;
    // The boundary points in sweep order: the start ray, the corners inside the sweep, the end.
    struct Point {
        float progress;
        Vector2 at;
    };
    std::vector<Point> points{{0, Exit(r, center, Direction(start))}};
    for (Vector2 corner :
         {r.min(), Vector2(r.xMin(), r.yMax()), r.max(), Vector2(r.xMax(), r.yMin())}) {
        Vector2 offset = corner - center;
        // In Radial90 the centre is itself a corner, which has no direction from the centre.
        if (offset.sqrMagnitude() < 1e-8f) continue;
        float angle = std::atan2(offset.y, offset.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start ray in the fill direction; adding 720 keeps the value
        // positive for fmod. Clockwise from 180, a corner at 135 gives 45 + 720, which reduces to
        // 45.
        float progress = std::fmod(sign * (angle - start) + 720.0f, 360.0f);
        // Corners on the start or end ray are dropped, since the ray's own exit point already
        // covers them and the extra triangle would have no area.
        if (progress > 1e-3f && progress < end - 1e-3f) points.push_back({progress, corner});
    }
    // Corners were collected in a fixed order, so they are sorted by progress; the start point
    // stays first and the end point is appended afterwards.
    std::sort(points.begin() + 1, points.end(),
              [](const Point& a, const Point& b) { return a.progress < b.progress; });
    points.push_back({end, Exit(r, center, Direction(start + sign * end))});
    Color32 c = Color32::From(color());
    // Each vertex takes the texture point at its relative place in the full rectangle, so the
    // picture stays still while the fill changes.
    auto uvOf = [&](Vector2 p) { return Lerp(uv, Inverse(r, p)); };
    int centerIndex = vh.currentVertCount();
    vh.AddVert(Vector3(center), c, uvOf(center));
    for (const Point& p : points)
        vh.AddVert(Vector3(p.at), c, uvOf(p.at));
    // Neighbouring boundary points form a triangle with the centre. A full Radial360 has the
    // start, four corners and the end, so six points give five triangles.
    for (int i = 1; i < static_cast<int>(points.size()); ++i)
        vh.AddTriangle(centerIndex, centerIndex + i, centerIndex + i + 1);
}

}  // namespace engine
