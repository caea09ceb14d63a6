#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/ILayoutSelfController.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Keeps its object's rectangle at a width-to-height ratio: one side follows the other, or the
// rectangle fits inside (or covers) its parent, centred.
class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
  public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    AspectMode aspectMode() const { return aspectMode_; }
    void SetAspectMode(AspectMode mode);
    // Width divided by height; kept above a small positive value.
    float aspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

  private:
    RectTransform* rectTransform() const;
    void SetDirty();
    void FitToParent(RectTransform& rect) const;
    Vector2 ParentSize() const;

    AspectMode aspectMode_ = AspectMode::None;
    float aspectRatio_ = 1.0f;
};

}  // namespace engine
