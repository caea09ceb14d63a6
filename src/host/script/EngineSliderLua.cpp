/*
 * Exposes the slider control to Lua, along with its change event and its direction enum. The
 * slider builds on Selectable, so interactable state and transitions come from that base, and what
 * is added here is the range, the value and the rectangles that show it. A new value reaches
 * scripts through onValueChanged, unless it was set with SetValueWithoutNotify.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "host/script/ComponentClass.h"
#include "host/script/ComponentMember.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineSliderEvent(lua::State& s) {
    // The event adds no members of its own here; what a script can call on it comes from the
    // UIEvent base for float.
    lua::Class<engine::Slider::SliderEvent>(s, "Engine.Slider.SliderEvent",
                                            "A slider's change event, with the new value.")
        .Base<engine::UIEvent<float>>();
}

void RegisterEngineSlider(lua::State& s) {
    using engine::RectTransform;
    using engine::Slider;
    // The normalized value depends on both bounds: with 10 and 20, a value of 15 reads as 0.5. The
    // onValueChanged getter takes a mutable slider and passes it to MemberOf along with the event,
    // because the event belongs to that slider.
    ComponentClass<Slider, engine::Selectable>(s, "Engine.Slider",
                                               "A value set by dragging along a bar.")
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue, "The lowest value.")
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue, "The highest value.")
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers,
                  "Whether the value is rounded.")
        .Property("value", &Slider::value, &Slider::SetValue,
                  "The value; setting it reports a change.")
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify,
                {"Sets the value without reporting it.", {"value"}})
        .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue,
                  "The value as 0 to 1 between the bounds.")
        .Property(
            "direction", [](const Slider& c) { return static_cast<int>(c.direction()); },
            [](Slider& c, int d) {
                // The 4 matches the enumerators registered in RegisterEngineSliderDirection; keep
                // the two in step.
                c.SetDirection(detail::EnumFromScript<Slider::Direction>(d, 4, "direction"));
            },
            "Which way the value grows (Engine.Slider.Direction).")
        .Property(
            "fillRect", [](const Slider& c) { return engine::Ref<RectTransform>(c.fillRect()); },
            [](Slider& c, RectTransform* r) { c.SetFillRect(r); },
            "Stretched over its parent up to the value.")
        .Property(
            "handleRect",
            [](const Slider& c) { return engine::Ref<RectTransform>(c.handleRect()); },
            [](Slider& c, RectTransform* r) { c.SetHandleRect(r); },
            "Placed at the value in its parent.")
        .Property(
            "onValueChanged", [](Slider& c) { return MemberOf(c, c.onValueChanged()); },
            "Invoked with the new value when it changes.");
}

void RegisterEngineSliderDirection(lua::State& s) {
    using D = engine::Slider::Direction;
    lua::Enum<D>(s, "Engine.Slider.Direction", "Which way a slider's value grows.")
        .Value("LeftToRight", D::LeftToRight)
        .Value("RightToLeft", D::RightToLeft)
        .Value("BottomToTop", D::BottomToTop)
        .Value("TopToBottom", D::TopToBottom);
}

}  // namespace host
