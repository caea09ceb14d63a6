#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/MaskableGraphic.h"

namespace engine {

class Sprite;

// A sprite drawn over the rectangle: stretched (Simple), nine-sliced with its border kept
// unstretched (Sliced), repeated at its size (Tiled), or cut by a fill amount (Filled:
// horizontally, vertically, or radially about a corner, an edge's middle or the centre). Without
// a sprite it draws the colour as a plain rectangle.
class Image : public MaskableGraphic {
  public:
    enum class Type : int32_t { Simple, Sliced, Tiled, Filled };
    enum class FillMethod : int32_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90
    // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 and Radial360 Bottom 0,
    // Left 1, Top 2, Right 3.

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Drawn instead of `sprite` while set (selectables' sprite swap).
    const std::shared_ptr<Sprite>& overrideSprite() const;
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // Clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    // Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
    float pixelsPerUnit() const;

    std::shared_ptr<Texture2D> mainTexture() const override;
    // The rectangle takes the sprite's size in canvas units.
    void SetNativeSize() override;
    void OnPopulateMesh(VertexHelper& toFill) override;

  private:
    void Changed();
    // The rectangle the sprite covers: the whole rect, or the part of the sprite's aspect.
    Rect DrawingRect() const;
    void AddSimple(VertexHelper& vh, const Rect& r, const Rect& uv) const;
    void AddSliced(VertexHelper& vh, const Rect& r) const;
    void AddTiled(VertexHelper& vh, const Rect& r) const;
    void AddFilled(VertexHelper& vh, const Rect& r, const Rect& uv) const;
    void AddRadial(VertexHelper& vh, const Rect& r, const Rect& uv) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
