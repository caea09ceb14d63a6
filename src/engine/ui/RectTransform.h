#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The placement of an interface object: a rectangle positioned against its parent's rectangle.
// Anchors (0..1 of the parent's rectangle) give the part of the parent the rectangle is tied
// to; the size delta adds to the stretch between the anchors; the pivot (0..1 of the rectangle)
// is the point placed at the anchored position, measured from the anchor reference point.
// Local position follows from these and stays settable directly (the anchored position then
// follows it). Changes notify the UIBehaviours of the object and of every descendant whose
// rectangle they change.
class RectTransform : public Transform {
  public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // In local space, relative to the pivot.
    Rect rect() const { return {-Vector2::Scale(pivot_, size_), size_}; }
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // Keeps the anchors and sets the size along `axis`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` away from it, `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Recomputes the rectangle from the parent's and notifies as a change would.
    void ForceUpdateRectTransforms();

  protected:
    void OnParentChanged(bool keptLocal) override;
    void OnSiblingIndexChanged() override;

  private:
    // Recomputes size and anchor reference, keeping the anchored position. Notifies this object
    // when `notify` or the rectangle changed, and carries a change on to the children.
    void Apply(bool notify);
    // Computes size_ and the anchor reference from the parent's rectangle; with keepAnchored the
    // local position moves with the reference.
    void Recompute(bool keepAnchored);
    void NotifyBehaviours() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 size_{100.0f, 100.0f};
    // The point in the parent's space the anchored position is measured from.
    Vector2 anchorReference_;
    // The parent whose layout this object was last counted in.
    Ref<Transform> layoutParent_;
};

}  // namespace engine
