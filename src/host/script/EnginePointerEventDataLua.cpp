#include "engine/ui/PointerEventData.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"

namespace host {

// Handed to drag listeners as a copy taken when the event happened.
void RegisterEnginePointerEventData(lua::State& s) {
    using engine::PointerEventData;
    lua::Class<PointerEventData>(s, "Engine.PointerEventData", "A pointer event as it happened.")
        .Field("pointerId", &PointerEventData::pointerId, "Which pointer.")
        .Field("position", &PointerEventData::position, "Screen position now.")
        .Field("delta", &PointerEventData::delta, "Movement since the last event.")
        .Field("pressPosition", &PointerEventData::pressPosition,
               "Screen position where it went down.")
        .Field("button", &PointerEventData::button, "Which mouse button.")
        .Field("clickCount", &PointerEventData::clickCount, "Clicks in a row.")
        .Field("dragging", &PointerEventData::dragging, "Whether it is a drag.");
}

void RegisterEnginePointerEventDataInputButton(lua::State& s) {
    using Button = engine::PointerEventData::InputButton;
    lua::Enum<Button>(s, "Engine.PointerEventData.InputButton", "Mouse buttons.")
        .Value("Left", Button::Left)
        .Value("Right", Button::Right)
        .Value("Middle", Button::Middle);
}

}  // namespace host
