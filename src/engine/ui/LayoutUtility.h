#pragma once

#include <functional>
#include <vector>

namespace engine {

class GameObject;
class ILayoutElement;
class RectTransform;

// Reads the layout sizes of an object from its enabled ILayoutElements. Axis 0 is horizontal,
// 1 vertical.
class LayoutUtility {
  public:
    using Property = std::function<float(const ILayoutElement&)>;

    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the min size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }

    // `property` over the enabled elements of rect's object: values below 0 (or NaN) are no
    // opinion, the highest layoutPriority with an opinion wins and the largest value within that
    // priority. `defaultValue` when no element has one. `source`, when given, receives the deciding
    // element (none with the default).
    static float GetLayoutProperty(const RectTransform& rect, const Property& property,
                                   float defaultValue, ILayoutElement** source = nullptr);

    // The ILayoutElements of an object whose component is active and enabled.
    static std::vector<ILayoutElement*> EnabledElements(const GameObject& object);
};

}  // namespace engine
