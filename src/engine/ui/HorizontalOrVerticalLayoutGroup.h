#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places children in one row or column. Along the main axis each child gets its min size, grows
// toward its preferred size as space allows, and beyond that shares the surplus by its flexible
// size; across it each child fills the inner space between its min and (when not flexible) its
// preferred size. Without size control a child keeps its size and only moves.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
    // A child's flexible size counts as at least 1 on that axis.
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) { SetProperty(childForceExpandWidth_, v); }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) { SetProperty(childForceExpandHeight_, v); }
    // The group sets the children's sizes on that axis from their layout sizes.
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) { SetProperty(childControlWidth_, v); }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) { SetProperty(childControlHeight_, v); }
    // The children's local scale multiplies the space they take on that axis.
    bool childScaleWidth() const { return childScaleWidth_; }
    void SetChildScaleWidth(bool v) { SetProperty(childScaleWidth_, v); }
    bool childScaleHeight() const { return childScaleHeight_; }
    void SetChildScaleHeight(bool v) { SetProperty(childScaleHeight_, v); }
    // Places the last child first.
    bool reverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool v) { SetProperty(reverseArrangement_, v); }

  protected:
    // Totals of the children on `axis`; `isVertical` names the group's main axis.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    struct ChildSizes {
        float min;
        float preferred;
        float flexible;
    };
    ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    // Across the main axis each child fills the inner space within its sizes; along it they
    // follow one another.
    void SetChildrenAcross(int axis);
    void SetChildrenAlong(int axis);
    void Place(RectTransform& child, int axis, float pos, float childSize, float scale) const;
    float ScaleOf(const RectTransform& child, int axis) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth_ : childControlHeight_; }
    float Padding(int axis) const;

    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
    bool childScaleWidth_ = false;
    bool childScaleHeight_ = false;
    bool reverseArrangement_ = false;
};

}  // namespace engine
