/*
 * Registers the common base of the layout groups for Lua: padding and alignment can be set, while
 * the sizes and the priority are results that scripts only read. The grid and the row or column
 * groups name this class as their base, so what is added here belongs to them too.
 */
#include "engine/ui/LayoutGroup.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"

namespace host {

void RegisterEngineLayoutGroup(lua::State& s) {
    using engine::LayoutGroup;
    // padding is a value type and crosses as a copy, so changing a field of the RectOffset just
    // read does not move the children.
    ComponentClass<LayoutGroup>(s, "Engine.LayoutGroup",
                                "Base of the groups that place their object's children.")
        .Property(
            "padding", &LayoutGroup::padding, &LayoutGroup::SetPadding,
            "An Engine.RectOffset inside the group's rectangle; assign a new one to change it.")
        .Property(
            "childAlignment",
            [](const LayoutGroup& g) { return static_cast<int>(g.childAlignment()); },
            [](LayoutGroup& g, int anchor) {
                // 9 is the number of anchors, so childAlignment takes the numbers 0 to 8.
                g.SetChildAlignment(
                    detail::EnumFromScript<engine::TextAnchor>(anchor, 9, "childAlignment"));
            },
            "Where children sit when they do not fill the group: an Engine.TextAnchor.")
        .Property("minWidth", &LayoutGroup::minWidth, "What the children need at least.")
        .Property("preferredWidth", &LayoutGroup::preferredWidth, "What the children want.")
        .Property("flexibleWidth", &LayoutGroup::flexibleWidth,
                  "How much of any extra width it takes, relative to its siblings.")
        .Property("minHeight", &LayoutGroup::minHeight, "What the children need at least.")
        .Property("preferredHeight", &LayoutGroup::preferredHeight, "What the children want.")
        .Property("flexibleHeight", &LayoutGroup::flexibleHeight,
                  "How much of any extra height it takes, relative to its siblings.")
        .Property("layoutPriority", &LayoutGroup::layoutPriority,
                  "0: a layout element with a higher priority overrides its sizes.");
}

}  // namespace host
