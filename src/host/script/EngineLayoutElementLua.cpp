/*
 * Exposes to Lua the component that overrides the sizes its object reports to layouts. Minimum,
 * preferred and flexible sizes come in width and height pairs, forwarded straight to the engine,
 * and layoutPriority decides between several sources of sizes on one object.
 */
#include "engine/ui/LayoutElement.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineLayoutElement(lua::State& s) {
    using engine::LayoutElement;
    // Unset is told by the sign, so 0 is a real size: a minWidth of 0 overrides, a minWidth of -1
    // does not. With the default priority of 1, a set size wins over that of a layout group on the
    // same object, whose priority is 0.
    ComponentClass<LayoutElement>(
        s, "Engine.LayoutElement",
        "Overrides the layout sizes of its object; a size below 0 is unset.")
        .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout,
                  "Leaves the object out of its parent's layout group.")
        .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth,
                  "Width it never gets less of.")
        .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight,
                  "Height it never gets less of.")
        .Property("preferredWidth", &LayoutElement::preferredWidth,
                  &LayoutElement::SetPreferredWidth, "Width it gets when there is room.")
        .Property("preferredHeight", &LayoutElement::preferredHeight,
                  &LayoutElement::SetPreferredHeight, "Height it gets when there is room.")
        .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth,
                  "Its share of extra width, relative to its siblings.")
        .Property("flexibleHeight", &LayoutElement::flexibleHeight,
                  &LayoutElement::SetFlexibleHeight,
                  "Its share of extra height, relative to its siblings.")
        .Property("layoutPriority", &LayoutElement::layoutPriority,
                  &LayoutElement::SetLayoutPriority,
                  "Set sizes win over those of elements with a lower priority (default 1).");
}

}  // namespace host
