/*
 * Adds a shifted, recoloured copy of a graphic's triangles that is drawn beneath them. Modify
 * takes the vertex stream out of the helper, lets ApplyShadow append the copy, rotates the copy to
 * the front and passes the stream back. The setters store their value and then call Changed.
 */
#include "engine/ui/Shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/VertexHelper.h"

namespace engine {

void Shadow::SetEffectColor(const Color& color) {
    effectColor_ = color;
    Changed();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    // Far enough to be a mistake: kept within reach of the graphic.
    constexpr float kMax = 600.0f;
    effectDistance_ = {std::clamp(distance.x, -kMax, kMax), std::clamp(distance.y, -kMax, kMax)};
    Changed();
}

void Shadow::SetUseGraphicAlpha(bool use) {
    useGraphicAlpha_ = use;
    Changed();
}

void Shadow::Modify(VertexHelper& vh) {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    // Marks where the original ends, which is both the end of the range to copy and the pivot of
    // the rotation.
    size_t original = stream.size();
    ApplyShadow(stream, 0, original, effectDistance_.x, effectDistance_.y);
    // The copy draws first, under the original.
    std::rotate(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(original),
                stream.end());
    vh.AddUIVertexTriangleStream(stream);
}

void Shadow::ApplyShadow(std::vector<UIVertex>& stream, size_t start, size_t end, float x,
                         float y) const {
    Color32 tint = Color32::From(effectColor_);
    stream.reserve(stream.size() + (end - start));
    for (size_t i = start; i < end; ++i) {
        UIVertex v = stream[i];
        v.position.x += x;
        v.position.y += y;
        uint8_t alpha = tint.a;
        // Scales the two alphas as fractions of 255: 128 with 128 gives 16384 / 255 = 64.
        if (useGraphicAlpha_) alpha = static_cast<uint8_t>((alpha * v.color.a) / 255);
        v.color = tint;
        v.color.a = alpha;
        stream.push_back(v);
    }
}

}  // namespace engine
