/*
 * Builds an outline by adding four shifted copies of the mesh's triangles and moving the original
 * ones behind them in the stream, so that they draw on top.
 */
#include "engine/ui/Outline.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/ui/VertexHelper.h"

namespace engine {

void Outline::Modify(VertexHelper& vh) {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    size_t original = stream.size();
    Vector2 d = effectDistance();
    for (Vector2 offset : std::array<Vector2, 4>{Vector2{d.x, d.y}, Vector2{d.x, -d.y},
                                                 Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
        ApplyShadow(stream, 0, original, offset.x, offset.y);
    // A quad of 6 stream vertices grows to 30, and its first 6 move to the end.
    std::rotate(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(original),
                stream.end());
    vh.AddUIVertexTriangleStream(stream);
}

}  // namespace engine
