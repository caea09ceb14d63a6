/*
 * Gathers the children a group places, keeps the totals its subclasses compute for each axis, and
 * writes child anchors, sizes and positions. The horizontal input pass has to run first, since it
 * fills the child list that the later steps read. Positions are measured from the top-left corner
 * and turned into anchored positions in one place, which skips values that are already set.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/LayoutAxis.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RequireRectTransform.h"

namespace engine {

namespace {

// One enabled ignorer that says so is enough; disabled ones have no say. Each ignorer has to be a
// Component as well, because the cast result is used unchecked.
bool IgnoresLayout(const GameObject& object) {
    for (ILayoutIgnorer* ignorer : object.GetComponents<ILayoutIgnorer>()) {
        if (dynamic_cast<Component*>(ignorer)->isActiveAndEnabled() && ignorer->ignoreLayout())
            return true;
    }
    return false;
}

// Setting only what differs keeps a settled layout from notifying its children again.
void AnchorTopLeft(RectTransform& child) {
    if (child.anchorMin() != Vector2::up()) child.SetAnchorMin(Vector2::up());
    if (child.anchorMax() != Vector2::up()) child.SetAnchorMax(Vector2::up());
}

void Place(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
    // Comes first because sizeDelta equals the child's size only while both anchors share one
    // point.
    AnchorTopLeft(child);
    Vector2 sizeDelta = WithAxis(child.sizeDelta(), axis, size);
    if (child.sizeDelta() != sizeDelta) child.SetSizeDelta(sizeDelta);
    float pivot = OnAxis(child.pivot(), axis);
    // The anchored position locates the pivot, not the edge, and y grows upward while pos grows
    // downward. At pos 10 with pivot 0.5 and scale 1, a width of 100 gives x = 60 and a height of
    // 40 gives y = -30.
    float offset =
        axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    Vector2 anchored = WithAxis(child.anchoredPosition(), axis, offset);
    if (child.anchoredPosition() != anchored) child.SetAnchoredPosition(anchored);
}

}  // namespace

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Starts afresh on each pass, so children removed, deactivated or now ignored drop out.
    rectChildren_.clear();
    Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(self->GetChild(i));
        if (!child || !child->gameObject()->activeInHierarchy()) continue;
        if (IgnoresLayout(*child->gameObject())) continue;
        rectChildren_.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
    // WithAxis changes a copy of the vector, so the other axis keeps the total from its own pass.
    totalMin_ = WithAxis(totalMin_, axis, totalMin);
    totalPreferred_ = WithAxis(totalPreferred_, axis, totalPreferred);
    totalFlexible_ = WithAxis(totalFlexible_, axis, totalFlexible);
}

float LayoutGroup::GetTotalMinSize(int axis) const {
    return OnAxis(totalMin_, axis);
}

float LayoutGroup::GetTotalPreferredSize(int axis) const {
    return OnAxis(totalPreferred_, axis);
}

float LayoutGroup::GetTotalFlexibleSize(int axis) const {
    return OnAxis(totalFlexible_, axis);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFraction(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = OnAxis(rectTransform()->rect().size(), axis);
    // With 200 available, 100 required and padding of 20, 10 of it on the left, the surplus is 80
    // and centred content starts at 10 + 40 = 50. Content that doesn't fit makes the surplus
    // negative, so any alignment fraction above 0 moves the start back past the padding.
    float surplus = available - (requiredSpaceWithoutPadding + padding);
    float start = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    Place(child, axis, pos, OnAxis(child.sizeDelta(), axis), scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                    float scaleFactor) {
    Place(child, axis, pos, size, scaleFactor);
}

void LayoutGroup::SetChildSize(RectTransform& child, Vector2 size) {
    AnchorTopLeft(child);
    if (child.sizeDelta() != size) child.SetSizeDelta(size);
}

void LayoutGroup::SetDirty() {
    if (IsActive()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::Awake() {
    UIBehaviour::Awake();
    RequireRectTransform(*gameObject());
}

void LayoutGroup::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    UIBehaviour::OnDisable();
    // The parent's layout no longer sees this group's sizes.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// A resize during a rebuild marks too, but the rebuilder drops a mark that resolves to a layout
// already running.
void LayoutGroup::OnRectTransformDimensionsChange() {
    UIBehaviour::OnRectTransformDimensionsChange();
    SetDirty();
}

void LayoutGroup::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    SetDirty();
}

void LayoutGroup::OnDidApplyAnimationProperties() {
    UIBehaviour::OnDidApplyAnimationProperties();
    SetDirty();
}

}  // namespace engine
