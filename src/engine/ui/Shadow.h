#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

namespace engine {

// Draws a copy of the mesh behind it, moved by the effect distance, in the effect colour
// (times the vertices' alpha when useGraphicAlpha).
class Shadow : public BaseMeshEffect {
  public:
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(const Color& color);
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 distance);
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool use);

  protected:
    void Modify(VertexHelper& vh) override;
    // Appends to `stream` a copy of its range [start, end) moved by (x, y) in the effect colour.
    void ApplyShadow(std::vector<UIVertex>& stream, size_t start, size_t end, float x,
                     float y) const;

  private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
