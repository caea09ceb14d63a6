#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "host/script/ComponentClass.h"
#include "host/script/ComponentMember.h"
#include "host/script/EngineLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineScrollbar(lua::State& s) {
    using engine::RectTransform;
    using engine::Scrollbar;
    ComponentClass<Scrollbar, engine::Selectable>(
        s, "Engine.Scrollbar", "A handle sliding along a track, as long as the share it shows.")
        .Property(
            "handleRect",
            [](const Scrollbar& b) { return engine::Ref<RectTransform>(b.handleRect()); },
            [](Scrollbar& b, RectTransform* r) { b.SetHandleRect(r); },
            "The handle; its parent is the track.")
        .Property("direction", &Scrollbar::direction, &Scrollbar::SetDirection,
                  "Which way the value grows along the track.")
        .Property("value", &Scrollbar::value, &Scrollbar::SetValue,
                  "Where the handle is, 0..1; setting it invokes onValueChanged.")
        .Method("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify,
                {"Sets the value without invoking onValueChanged.", {"value"}})
        .Property("size", &Scrollbar::size, &Scrollbar::SetSize,
                  "The handle's length as a share of the track, 0..1.")
        .Property("numberOfSteps", &Scrollbar::numberOfSteps, &Scrollbar::SetNumberOfSteps,
                  "0 for any value, n > 1 for n evenly spaced values.")
        .Property(
            "onValueChanged", [](Scrollbar& b) { return MemberOf(b, b.onValueChanged()); },
            "Invoked with the new value when it changes.");
}

void RegisterEngineScrollbarScrollEvent(lua::State& s) {
    lua::Class<engine::Scrollbar::ScrollEvent>(s, "Engine.Scrollbar.ScrollEvent",
                                               "A scrollbar's value event.")
        .Base<engine::UIEvent<float>>();
}

void RegisterEngineScrollbarDirection(lua::State& s) {
    using Direction = engine::Scrollbar::Direction;
    lua::Enum<Direction>(s, "Engine.Scrollbar.Direction", "Which way a scrollbar's value grows.")
        .Value("LeftToRight", Direction::LeftToRight)
        .Value("RightToLeft", Direction::RightToLeft)
        .Value("BottomToTop", Direction::BottomToTop)
        .Value("TopToBottom", Direction::TopToBottom);
}

}  // namespace host
