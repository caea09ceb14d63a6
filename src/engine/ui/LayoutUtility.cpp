/*
 * Answers size queries by choosing a getter for the axis and running it over the enabled layout
 * elements of the object. The min, preferred and flexible queries differ only in the getter and in
 * how they combine results; the choice between competing elements is made in GetLayoutProperty
 * alone. Nothing is cached, so each query walks the components again.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

LayoutUtility::Property MinOf(int axis) {
    if (axis == 0) return [](const ILayoutElement& e) { return e.minWidth(); };
    return [](const ILayoutElement& e) { return e.minHeight(); };
}

LayoutUtility::Property PreferredOf(int axis) {
    if (axis == 0) return [](const ILayoutElement& e) { return e.preferredWidth(); };
    return [](const ILayoutElement& e) { return e.preferredHeight(); };
}

LayoutUtility::Property FlexibleOf(int axis) {
    if (axis == 0) return [](const ILayoutElement& e) { return e.flexibleWidth(); };
    return [](const ILayoutElement& e) { return e.flexibleHeight(); };
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, MinOf(axis), 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // Min and preferred are resolved separately and may come from different elements: a min of 50
    // with a preferred of 30 gives 50.
    return std::max(GetLayoutProperty(rect, MinOf(axis), 0.0f),
                    GetLayoutProperty(rect, PreferredOf(axis), 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(rect, FlexibleOf(axis), 0.0f);
}

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, const Property& property,
                                       float defaultValue, ILayoutElement** source) {
    float value = defaultValue;
    int bestPriority = INT_MIN;
    if (source) *source = nullptr;
    for (ILayoutElement* element : EnabledElements(*rect.gameObject())) {
        float candidate = property(*element);
        // Below 0 is no opinion, and so is NaN.
        if (!(candidate >= 0.0f)) continue;
        int priority = element->layoutPriority();
        if (priority < bestPriority) continue;
        // A higher priority takes over even with a smaller value: 20 at priority 1 replaces 80 at
        // priority 0. On equal priority and value the earlier element stays the source.
        if (priority > bestPriority || candidate > value) {
            value = candidate;
            bestPriority = priority;
            if (source) *source = element;
        }
    }
    return value;
}

std::vector<ILayoutElement*> LayoutUtility::EnabledElements(const GameObject& object) {
    std::vector<ILayoutElement*> result;
    for (ILayoutElement* element : object.GetComponents<ILayoutElement>()) {
        // A class that implements ILayoutElement must also derive from Component, since the result
        // of this cross-cast is used directly.
        if (dynamic_cast<Component*>(element)->isActiveAndEnabled()) result.push_back(element);
    }
    return result;
}

}  // namespace engine
