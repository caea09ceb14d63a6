/*
 * Derives a rectangle's size and anchor reference from the parent's rectangle and keeps the local
 * position in step with them. Setters for anchors, pivot and size go through Apply, which
 * recomputes, notifies the behaviours and descends into children only where the rectangle changed.
 * The anchored position is not stored: it is the local position minus anchorReference_, so the
 * reference must be current whenever it is read or set. Changes of parent, sibling order or
 * enabled state also mark layouts for rebuild.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {

float& At(Vector2& v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}

// The parent's rectangle in its local space; a parent that is no RectTransform has none.
Rect ParentRect(const Transform* parent) {
    const auto* rect = dynamic_cast<const RectTransform*>(parent);
    return rect ? rect->rect() : Rect();
}

}  // namespace

void RectTransform::Awake() {
    layoutParent_ = parent();
    // No reference has been computed yet, so the local position is taken as it stands; keeping the
    // anchored position would shift it by the whole step from the initial reference.
    Recompute(false);
    // A child that computed its rectangle earlier used this one's initial size, so it computes
    // again.
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->Apply(false);
    }
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value == anchorMin_) return;
    anchorMin_ = value;
    Apply(true);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == anchorMax_) return;
    anchorMax_ = value;
    Apply(true);
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot_) return;
    pivot_ = value;
    // The rectangle moves around its pivot: 100 wide, it spans -50 to 50 in local space at pivot
    // 0.5 and 0 to 100 at pivot 0.
    Apply(true);
}

Vector2 RectTransform::anchoredPosition() const {
    return Vector2(localPosition()) - anchorReference_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    SetAnchoredPosition3D({value.x, value.y, localPosition().z});
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 anchored = anchoredPosition();
    return {anchored.x, anchored.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    Vector3 local(Vector2(value) + anchorReference_);
    local.z = value.z;
    if (local == localPosition()) return;
    SetLocalPosition(local);
    // A move leaves the rectangle in local space as it was, so the children need no recomputing.
    NotifyBehaviours();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDelta_) return;
    sizeDelta_ = value;
    Apply(true);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Measured before the size changes, because offsetMin reads it. The opposite corner stays: at
    // size 100, pivot 0.5 and position 0, going from -50 to -30 gives size 80 and position 10, so
    // the upper offset is still 50.
    Vector2 shift = value - offsetMin();
    sizeDelta_ -= shift;
    SetLocalPosition(localPosition() + Vector3(Vector2::Scale(shift, Vector2::one() - pivot_)));
    Apply(true);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 shift = value - offsetMax();
    sizeDelta_ += shift;
    // The pivot's share of the growth goes into the position, which keeps offsetMin in place.
    SetLocalPosition(localPosition() + Vector3(Vector2::Scale(shift, pivot_)));
    Apply(true);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    Rect r = rect();
    corners = {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()),
               Vector3(r.xMax(), r.yMax()), Vector3(r.xMax(), r.yMin())};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    Matrix4x4 toWorld = localToWorldMatrix();
    for (Vector3& corner : corners)
        corner = toWorld.MultiplyPoint3x4(corner);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = ParentRect(parent()).size();
    Vector2 delta = sizeDelta_;
    // Solves the size formula of Recompute for the delta: in a parent 400 wide with anchors 0.25
    // and 0.75, a size of 150 needs a delta of -50.
    At(delta, axis) = size - At(parentSize, axis) * (At(anchorMax_, axis) - At(anchorMin_, axis));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Axis axis = edge == Edge::Top || edge == Edge::Bottom ? Axis::Vertical : Axis::Horizontal;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    float anchor = farEdge ? 1.0f : 0.0f;
    // Only the component along the axis is replaced below, so the other one keeps its value.
    Vector2 anchored = anchoredPosition();
    At(anchorMin_, axis) = anchor;
    At(anchorMax_, axis) = anchor;
    At(sizeDelta_, axis) = size;
    float pivot = At(pivot_, axis);
    // At the right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the rectangle's
    // right side at -10.
    At(anchored, axis) = farEdge ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    // Must come before SetAnchoredPosition, which measures from the reference that the new anchors
    // have moved.
    Apply(false);
    SetAnchoredPosition(anchored);
    // Apply and SetAnchoredPosition may each have notified already, so behaviours can hear of one
    // call up to three times.
    NotifyBehaviours();
}

void RectTransform::ForceUpdateRectTransforms() {
    Apply(true);
}

void RectTransform::OnParentChanged(bool keptLocal) {
    // Kept local values are a rectangle's own: its anchored position stays, so it sits in the new
    // parent where its anchors say. A kept world placement moves the anchored position instead.
    Canvas::InvalidateOrder();
    Rect before = rect();
    Recompute(keptLocal);
    for (auto* behaviour : gameObject()->GetComponents<UIBehaviour>())
        behaviour->OnTransformParentChanged();
    if (rect() != before) Apply(true);
    if (parent() != layoutParent_.Get()) {
        // The layouts of both parents change: one lost a child, the other gained it.
        LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(layoutParent_.Get()));
        LayoutRebuilder::MarkLayoutForRebuild(this);
        layoutParent_ = parent();
    }
}

void RectTransform::OnEnable() {
    // The mark climbs to the layout groups above, whose arrangement can change when a child
    // appears; OnDisable covers the opposite case.
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnSiblingIndexChanged() {
    Canvas::InvalidateOrder();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::Apply(bool notify) {
    Rect before = rect();
    Recompute(true);
    bool changed = rect() != before;
    if (notify || changed) NotifyBehaviours();
    // Children depend on this rectangle alone, so an unchanged one ends the descent. A child with
    // both anchors at one point keeps its size and only moves with its reference, so the descent
    // stops there too.
    if (!changed) return;
    for (int i = 0; i < childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->Apply(false);
    }
}

void RectTransform::Recompute(bool keepAnchored) {
    Rect parent = ParentRect(this->parent());
    Vector2 parentSize = parent.size();
    size_ = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    // The reference lies between the anchors at the pivot's fraction. In a parent spanning -200 to
    // 200, anchors 0.25 and 0.75, a size delta of -50 and a pivot of 0 give a size of 150 and a
    // reference of -100.
    Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    Vector2 reference = parent.min() + Vector2::Scale(parentSize, anchor);
    if (keepAnchored && reference != anchorReference_) {
        // Moving by the same step as the reference leaves their difference, the anchored position,
        // unchanged. The old reference is needed for this, so it is overwritten only afterwards.
        SetLocalPosition(localPosition() + Vector3(reference - anchorReference_));
    }
    anchorReference_ = reference;
}

void RectTransform::NotifyBehaviours() const {
    for (auto* behaviour : gameObject()->GetComponents<UIBehaviour>())
        behaviour->OnRectTransformDimensionsChange();
}

}  // namespace engine
