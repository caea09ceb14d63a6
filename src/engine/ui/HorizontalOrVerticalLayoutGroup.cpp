/*
 * Measures the children of a row or column and then places them, one axis at a time. CalcAlongAxis
 * folds the children's sizes into totals and hands them to the base group; SetChildrenAlongAxis
 * later reads the group's real size and divides it, so the totals of an axis must be computed
 * before its children are set. Both passes take child sizes from GetChildSizes and scale from
 * ScaleOf, which keeps measuring and placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutAxis.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float HorizontalOrVerticalLayoutGroup::Padding(int axis) const {
    return static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
}

// A scale of 1 when the flag is off lets callers multiply without checking the flag.
float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform& child, int axis) const {
    bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
    if (!useScale) return 1.0f;
    return axis == 0 ? child.localScale().x : child.localScale().y;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    const RectTransform& child, int axis) const {
    ChildSizes sizes{};
    if (Controls(axis)) {
        sizes = {LayoutUtility::GetMinSize(child, axis),
                 LayoutUtility::GetPreferredSize(child, axis),
                 LayoutUtility::GetFlexibleSize(child, axis)};
    } else {
        // With min equal to preferred, interpolating between them later returns the child's own
        // size.
        float size = OnAxis(child.sizeDelta(), axis);
        sizes = {size, size, 0.0f};
    }
    bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    // This also applies to uncontrolled children: they get a larger slot, and Place aligns them
    // inside it.
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = Padding(axis);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    // True when the axis crosses the group's direction: a row (isVertical false) gives false for
    // axis 0 and true for axis 1.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren()) {
        ChildSizes sizes = GetChildSizes(*child, axis);
        float scale = ScaleOf(*child, axis);
        float min = sizes.min * scale;
        float preferred = sizes.preferred * scale;
        float flexible = sizes.flexible * scale;
        if (alongOtherAxis) {
            // Across the group the largest child decides, so padding is added per child before
            // comparing rather than once at the end.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after every child, so the last one is taken off. Preferred sizes 50 and
    // 70 with spacing 10 and padding 20 give 20 + 60 + 80 - 10 = 150. An empty group added no gap
    // and keeps just its padding.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::Place(RectTransform& child, int axis, float pos,
                                            float childSize, float scale) const {
    if (Controls(axis)) {
        SetChildAlongAxis(child, axis, pos, childSize, scale);
    } else {
        // The child keeps its size and sits in its space by the alignment.
        float offsetInCell =
            (childSize - OnAxis(child.sizeDelta(), axis)) * GetAlignmentOnAxis(axis);
        // A child 40 wide in a slot of 100 with alignment 0.5 moves by 30.
        SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    if (isVertical != (axis == 1)) {
        SetChildrenAcross(axis);
    } else {
        SetChildrenAlong(axis);
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAcross(int axis) {
    float size = OnAxis(rectTransform()->rect().size(), axis);
    float innerSize = size - Padding(axis);
    for (RectTransform* child : rectChildren()) {
        ChildSizes sizes = GetChildSizes(*child, axis);
        float scale = ScaleOf(*child, axis);
        // A min above the inner size wins, so such a child overflows the padding instead of
        // shrinking.
        float required =
            Mathf::Clamp(innerSize, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
        Place(*child, axis, GetStartOffset(axis, required * scale), required, scale);
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlong(int axis) {
    float size = OnAxis(rectTransform()->rect().size(), axis);
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float totalMin = GetTotalMinSize(axis);
    float totalPreferred = GetTotalPreferredSize(axis);
    float totalFlexible = GetTotalFlexibleSize(axis);
    // Room beyond the preferred sizes goes to the flexible children, or aligns the row.
    float flexibleMultiplier = 0.0f;
    if (size - totalPreferred > 0.0f) {
        if (totalFlexible == 0.0f) {
            // The total includes padding, while GetStartOffset is given the size of the content
            // alone, as in SetChildrenAcross.
            pos = GetStartOffset(axis, totalPreferred - Padding(axis));
        } else if (totalFlexible > 0.0f) {
            // A size of 300 with preferred total 200 and flexible total 2 gives 50 per unit of
            // flexible size.
            flexibleMultiplier = (size - totalPreferred) / totalFlexible;
        }
    }
    // Short of the preferred sizes, every child shrinks the same share toward its min.
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. With totals of 100 and 200 and a size of 150 the share is
    // 0.5, so a child with min 40 and preferred 80 gets 60.
    if (totalMin != totalPreferred)
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));

    auto placeNext = [&](RectTransform* child) {
        ChildSizes sizes = GetChildSizes(*child, axis);
        float scale = ScaleOf(*child, axis);
        float childSize = Mathf::Lerp(sizes.min, sizes.preferred, minMaxLerp) +
                          sizes.flexible * flexibleMultiplier;
        Place(*child, axis, pos, childSize, scale);
        // Only the step to the next child is scaled here; Place receives the unscaled size and the
        // scale separately. The lambda holds pos by reference, so calls must follow placement
        // order.
        pos += childSize * scale + spacing_;
    };
    const std::vector<RectTransform*>& children = rectChildren();
    // Only the order of the children flips; positions still advance from the left or top.
    if (reverseArrangement_) {
        std::for_each(children.rbegin(), children.rend(), placeNext);
    } else {
        std::for_each(children.begin(), children.end(), placeNext);
    }
}

}  // namespace engine
