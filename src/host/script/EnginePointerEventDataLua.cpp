/*
 * Gives Lua access to the pointer event data by binding its data members directly, and publishes
 * the button enum through a second registration function.
 */
#include "engine/core/PointerEventData.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"

namespace host {

// Handed to drag listeners as a copy taken when the event happened.
void RegisterEnginePointerEventData(lua::State& s) {
    using engine::PointerEventData;
    lua::Class<PointerEventData>(s, "Engine.PointerEventData")
        .Field("pointerId", &PointerEventData::pointerId)
        .Field("position", &PointerEventData::position)
        .Field("delta", &PointerEventData::delta)
        .Field("pressPosition", &PointerEventData::pressPosition)
        .Field("button", &PointerEventData::button)
        .Field("clickCount", &PointerEventData::clickCount)
        .Field("dragging", &PointerEventData::dragging);
}

void RegisterEnginePointerEventDataInputButton(lua::State& s) {
    using Button = engine::PointerEventData::InputButton;
    // The dotted name mirrors the C++ nesting, but registering the class does not bring the enum
    // along: scripts can use Left, Right and Middle by name once this function has run too.
    lua::Enum<Button>(s, "Engine.PointerEventData.InputButton")
        .Value("Left", Button::Left)
        .Value("Right", Button::Right)
        .Value("Middle", Button::Middle);
}

}  // namespace host
