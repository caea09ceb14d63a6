/*
 * Sizes a rectangle by ratio in answer to the layout system. Setters and change callbacks go
 * through SetDirty, which only asks for a rebuild; the rectangle itself changes in the two
 * SetLayout methods. The horizontal one sets the width from the height and also handles both
 * parent modes, while the vertical one sets only the height from the width.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RequireRectTransform.h"

namespace engine {

namespace {

// A zero, negative or NaN ratio would divide by zero, flip the rectangle or spread NaN.
constexpr float kMinRatio = 0.001f;

}  // namespace

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    if (aspectMode_ == mode) return;
    aspectMode_ = mode;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // The test is negated because comparisons with NaN are false, so NaN also ends at the minimum.
    if (!(ratio > kMinRatio)) ratio = kMinRatio;
    if (aspectRatio_ == ratio) return;
    aspectRatio_ = ratio;
    SetDirty();
}

RectTransform* AspectRatioFitter::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

// Without a RectTransform parent the size is zero, and FitToParent then gives a zero sizeDelta.
Vector2 AspectRatioFitter::ParentSize() const {
    auto* parent = dynamic_cast<RectTransform*>(transform()->parent());
    return parent ? parent->rect().size() : Vector2::zero();
}

void AspectRatioFitter::FitToParent(RectTransform& rect) const {
    Vector2 parent = ParentSize();
    rect.SetAnchorMin(Vector2::zero());
    rect.SetAnchorMax(Vector2::one());
    rect.SetAnchoredPosition(Vector2::zero());
    // Stretched to the parent, sizeDelta is the difference from the parent's size.
    Vector2 sizeDelta;
    // With a 200 by 100 parent and ratio 1, the parent is wider. FitInParent takes the else
    // branch: x is 100 - 200 = -100, a 100 by 100 rectangle. EnvelopeParent sets y to 200 - 100 =
    // 100, giving 200 by 200.
    bool parentIsWider = parent.y * aspectRatio_ < parent.x;
    if (parentIsWider != (aspectMode_ == AspectMode::FitInParent)) {
        sizeDelta.y = parent.x / aspectRatio_ - parent.y;
    } else {
        sizeDelta.x = parent.y * aspectRatio_ - parent.x;
    }
    rect.SetSizeDelta(sizeDelta);
}

void AspectRatioFitter::SetLayoutHorizontal() {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    if (aspectMode_ == AspectMode::HeightControlsWidth) {
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        rect->rect().height * aspectRatio_);
    } else if (aspectMode_ == AspectMode::FitInParent ||
               aspectMode_ == AspectMode::EnvelopeParent) {
        FitToParent(*rect);
    }
}

void AspectRatioFitter::SetLayoutVertical() {
    RectTransform* rect = rectTransform();
    if (rect && aspectMode_ == AspectMode::WidthControlsHeight) {
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                        rect->rect().width / aspectRatio_);
    }
}

void AspectRatioFitter::SetDirty() {
    if (IsActive()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void AspectRatioFitter::Awake() {
    UIBehaviour::Awake();
    RequireRectTransform(*gameObject());
}

void AspectRatioFitter::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

// Marks the rebuild directly, since the IsActive check in SetDirty could drop the request while
// the component is being disabled.
void AspectRatioFitter::OnDisable() {
    UIBehaviour::OnDisable();
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void AspectRatioFitter::OnRectTransformDimensionsChange() {
    UIBehaviour::OnRectTransformDimensionsChange();
    SetDirty();
}

void AspectRatioFitter::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    SetDirty();
}

}  // namespace engine
