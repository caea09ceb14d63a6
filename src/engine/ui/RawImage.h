#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

// A texture drawn over the rectangle, through a rectangle of its texture coordinates.
class RawImage : public MaskableGraphic {
  public:
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture);
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv);

    std::shared_ptr<Texture2D> mainTexture() const override { return texture_; }
    // The rectangle takes the size of the texture part shown.
    void SetNativeSize() override;
    void OnPopulateMesh(VertexHelper& toFill) override;

  private:
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
