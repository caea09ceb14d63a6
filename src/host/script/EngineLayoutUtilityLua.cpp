/*
 * Lets Lua ask what minimum, preferred and flexible size a rectangle's layout elements give it.
 * The three general functions take an axis number, which is checked before the engine sees it; the
 * width and height forms fix the axis by name and are bound straight to the engine.
 */
#include <stdexcept>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

using engine::LayoutUtility;
using engine::RectTransform;

// Axis 0 is horizontal, 1 vertical; anything else is refused.
int CheckedAxis(int axis) {
    // Throwing here keeps a bad axis from reaching the engine: -1 and 2 are both refused, not
    // clamped.
    if (axis != 0 && axis != 1) throw std::invalid_argument("axis must be 0 or 1");
    // Returns the axis unchanged so that the check can sit inside the argument list of a call.
    return axis;
}

}  // namespace

void RegisterEngineLayoutUtility(lua::State& s) {
    lua::Class<LayoutUtility>(s, "Engine.LayoutUtility",
                              "The layout sizes of an interface object, from its layout elements.")
        .Static("GetMinSize",
                [](const RectTransform& rect, int axis) {
                    // CheckedAxis runs while the arguments are evaluated, so with axis 2
                    // GetMinSize is never entered.
                    return LayoutUtility::GetMinSize(rect, CheckedAxis(axis));
                },
                {"The size it never gets less of.", {"rect", {"axis", "0 horizontal, 1 vertical"}}})
        .Static("GetPreferredSize",
                [](const RectTransform& rect, int axis) {
                    return LayoutUtility::GetPreferredSize(rect, CheckedAxis(axis));
                },
                {"The size it gets when there is room.",
                 {"rect", {"axis", "0 horizontal, 1 vertical"}}})
        .Static("GetFlexibleSize",
                [](const RectTransform& rect, int axis) {
                    // The same check as for the other two sizes; a new function with an axis
                    // parameter needs it as well.
                    return LayoutUtility::GetFlexibleSize(rect, CheckedAxis(axis));
                },
                {"Its share of extra space.", {"rect", {"axis", "0 horizontal, 1 vertical"}}})
        .Static("GetMinWidth", &LayoutUtility::GetMinWidth, {"GetMinSize(rect, 0).", {"rect"}})
        .Static("GetPreferredWidth", &LayoutUtility::GetPreferredWidth,
                {"GetPreferredSize(rect, 0).", {"rect"}})
        .Static("GetFlexibleWidth", &LayoutUtility::GetFlexibleWidth,
                {"GetFlexibleSize(rect, 0).", {"rect"}})
        .Static("GetMinHeight", &LayoutUtility::GetMinHeight, {"GetMinSize(rect, 1).", {"rect"}})
        .Static("GetPreferredHeight", &LayoutUtility::GetPreferredHeight,
                {"GetPreferredSize(rect, 1).", {"rect"}})
        .Static("GetFlexibleHeight", &LayoutUtility::GetFlexibleHeight,
                {"GetFlexibleSize(rect, 1).", {"rect"}});
}

}  // namespace host
