/*
 * Resizes its own rectangle to the minimum or preferred size that LayoutUtility reports for it.
 * The setters, enabling and dimension changes only mark the layout for a rebuild. The resizing
 * itself happens in SetLayoutHorizontal and SetLayoutVertical, which share FitAlongAxis and handle
 * one axis each.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RequireRectTransform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode fit) {
    if (horizontalFit_ == fit) return;
    horizontalFit_ = fit;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode fit) {
    if (verticalFit_ == fit) return;
    verticalFit_ = fit;
    SetDirty();
}

RectTransform* ContentSizeFitter::rectTransform() const {
    // Null when the object still has a plain transform.
    return dynamic_cast<RectTransform*>(transform());
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    RectTransform* rect = rectTransform();
    // An unconstrained axis keeps the size it was given elsewhere.
    if (fit == FitMode::Unconstrained || !rect) return;
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                         : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    FitAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    FitAlongAxis(1);
}

void ContentSizeFitter::SetDirty() {
    if (IsActive()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::Awake() {
    UIBehaviour::Awake();
    RequireRectTransform(*gameObject());
}

void ContentSizeFitter::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    UIBehaviour::OnDisable();
    // Marks directly instead of through SetDirty, whose IsActive check could drop the mark while
    // the component is going inactive.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    UIBehaviour::OnRectTransformDimensionsChange();
    SetDirty();
}

}  // namespace engine
