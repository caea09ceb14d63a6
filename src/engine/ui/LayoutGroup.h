#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutGroup.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Base of the groups that place the children of their object. The children it places are the
// direct children with a RectTransform that are active and not ignoring layout, in sibling order.
// As a layout element it reports what its children need (its layoutPriority is 0). Changing a
// property, enabling, disabling or resizing the group marks its layout for the next rebuild.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
  public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { SetProperty(padding_, padding); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

    // Collects the children to place; subclasses add their horizontal inputs.
    void CalculateLayoutInputHorizontal() override;

    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }
    int layoutPriority() const override { return 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;
    void OnDidApplyAnimationProperties() override;

  protected:
    RectTransform* rectTransform() const;
    // The children found by the last horizontal input pass; valid within one rebuild.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const;
    float GetTotalPreferredSize(int axis) const;
    float GetTotalFlexibleSize(int axis) const;
    // 0, 0.5 or 1: where childAlignment puts content along the axis (from the left, or the top).
    float GetAlignmentOnAxis(int axis) const;
    // The inset from the left (or top) edge at which content of this size starts, after padding
    // and alignment of whatever space is left over.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;

    // Places a child along an axis at `pos` from the left (or top) edge of this group, anchored
    // to the group's top-left corner. The first keeps the child's size; the second sets it.
    // With a scale factor the child's scaled size is what occupies the space.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos,
                                  float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                  float scaleFactor);
    // Anchors a child to the group's top-left corner and sets its size, leaving its placement.
    static void SetChildSize(RectTransform& child, Vector2 size);

    void SetDirty();
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

  private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
};

}  // namespace engine
