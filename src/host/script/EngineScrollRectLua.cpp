#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "host/script/ComponentClass.h"
#include "host/script/ComponentMember.h"
#include "host/script/EngineLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineScrollRect(lua::State& s) {
    using engine::RectTransform;
    using engine::Ref;
    using engine::Scrollbar;
    using engine::ScrollRect;
    ComponentClass<ScrollRect, engine::UIBehaviour>(
        s, "Engine.ScrollRect",
        "Moves a content rectangle inside a viewport by drags, the wheel, inertia and scrollbars.")
        .Property(
            "content", [](const ScrollRect& r) { return Ref<RectTransform>(r.content()); },
            [](ScrollRect& r, RectTransform* c) { r.SetContent(c); }, "The rectangle that moves.")
        .Property(
            "viewport", [](const ScrollRect& r) { return Ref<RectTransform>(r.viewport()); },
            [](ScrollRect& r, RectTransform* v) { r.SetViewport(v); },
            "The rectangle the content is seen through; nil: the scroll view's own.")
        .Property("horizontal", &ScrollRect::horizontal, &ScrollRect::SetHorizontal,
                  "Whether it scrolls sideways.")
        .Property("vertical", &ScrollRect::vertical, &ScrollRect::SetVertical,
                  "Whether it scrolls up and down.")
        .Property("movementType", &ScrollRect::movementType, &ScrollRect::SetMovementType,
                  "What happens at the content's edges: Unrestricted, Elastic or Clamped.")
        .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity,
                  "Seconds an elastic return to the edge takes, roughly.")
        .Property("inertia", &ScrollRect::inertia, &ScrollRect::SetInertia,
                  "Whether the content coasts on after a drag.")
        .Property("decelerationRate", &ScrollRect::decelerationRate,
                  &ScrollRect::SetDecelerationRate,
                  "Share of the coasting speed left after a second.")
        .Property("scrollSensitivity", &ScrollRect::scrollSensitivity,
                  &ScrollRect::SetScrollSensitivity, "Units moved per step of the wheel.")
        .Property(
            "horizontalScrollbar",
            [](const ScrollRect& r) { return Ref<Scrollbar>(r.horizontalScrollbar()); },
            [](ScrollRect& r, Scrollbar* b) { r.SetHorizontalScrollbar(b); },
            "The scrollbar bound both ways to the horizontal position.")
        .Property(
            "verticalScrollbar",
            [](const ScrollRect& r) { return Ref<Scrollbar>(r.verticalScrollbar()); },
            [](ScrollRect& r, Scrollbar* b) { r.SetVerticalScrollbar(b); },
            "The scrollbar bound both ways to the vertical position.")
        .Property("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility,
                  &ScrollRect::SetHorizontalScrollbarVisibility,
                  "Permanent, AutoHide, or AutoHideAndExpandViewport.")
        .Property("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility,
                  &ScrollRect::SetVerticalScrollbarVisibility,
                  "Permanent, AutoHide, or AutoHideAndExpandViewport.")
        .Property("horizontalScrollbarSpacing", &ScrollRect::horizontalScrollbarSpacing,
                  &ScrollRect::SetHorizontalScrollbarSpacing,
                  "Gap between the viewport and the horizontal scrollbar when it expands.")
        .Property("verticalScrollbarSpacing", &ScrollRect::verticalScrollbarSpacing,
                  &ScrollRect::SetVerticalScrollbarSpacing,
                  "Gap between the viewport and the vertical scrollbar when it expands.")
        .Property(
            "normalizedPosition", &ScrollRect::normalizedPosition,
            [](ScrollRect& r, engine::Vector2 p) { r.SetNormalizedPosition(p); },
            "The position as 0..1 on each axis: (0, 0) shows the bottom-left.")
        .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition,
                  "0 shows the content's left edge, 1 its right edge.")
        .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition,
                  "0 shows the content's bottom edge, 1 its top edge.")
        .Property("velocity", &ScrollRect::velocity, &ScrollRect::SetVelocity,
                  "Units per second the content coasts at.")
        .Method("StopMovement", &ScrollRect::StopMovement, "Stops the coasting at once.")
        .Property(
            "onValueChanged", [](ScrollRect& r) { return MemberOf(r, r.onValueChanged()); },
            "Invoked once in the late phase of each frame in which the content's position, its "
            "size or the viewport's size changed, with the normalized position.");
}

void RegisterEngineScrollRectScrollRectEvent(lua::State& s) {
    lua::Class<engine::ScrollRect::ScrollRectEvent>(s, "Engine.ScrollRect.ScrollRectEvent",
                                                    "A scroll view's position event.")
        .Base<engine::UIEvent<engine::Vector2>>();
}

void RegisterEngineScrollRectMovementType(lua::State& s) {
    using Type = engine::ScrollRect::MovementType;
    lua::Enum<Type>(s, "Engine.ScrollRect.MovementType", "What a scroll view does at its edges.")
        .Value("Unrestricted", Type::Unrestricted)
        .Value("Elastic", Type::Elastic)
        .Value("Clamped", Type::Clamped);
}

void RegisterEngineScrollRectScrollbarVisibility(lua::State& s) {
    using Visibility = engine::ScrollRect::ScrollbarVisibility;
    lua::Enum<Visibility>(s, "Engine.ScrollRect.ScrollbarVisibility",
                          "When a scroll view shows its scrollbars.")
        .Value("Permanent", Visibility::Permanent)
        .Value("AutoHide", Visibility::AutoHide)
        .Value("AutoHideAndExpandViewport", Visibility::AutoHideAndExpandViewport);
}

}  // namespace host
