/*
 * Gives Lua the record of a pointer event: positions and movement, button and click state, drag
 * state, and the objects, hits and cameras involved. Scripts mostly receive such records, but can
 * also build one, either empty or for an event system when they want to raycast themselves. Plain
 * values are bound as fields, while objects and cameras come out of getters as Ref handles. The
 * mouse button enum that goes with the button field has its own entry point at the end.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"

namespace host {

// Handed to drag listeners and event callbacks as a copy taken when the event happened.
void RegisterEnginePointerEventData(lua::State& s) {
    using engine::PointerEventData;
    using engine::Ref;
    using Object = Ref<engine::GameObject>;
    // The properties have getters and no setters, so a script cannot redirect a press or a drag by
    // assigning another object. The Object alias makes the five object getters return the same
    // handle type. hovered and the two raycast results are returned by value, so changing what a
    // script got leaves the record as it was. pointerPress and rawPointerPress can differ: when a
    // label inside a button is hit and the button handles the press, the label is the raw one and
    // the button the other. The event cameras are asked for by a call at each read.
    lua::Class<PointerEventData>(s, "Engine.PointerEventData", "A pointer event as it happened.")
        .Base<engine::BaseEventData>()
        .Constructor<>("An empty record.")
        .Factory(
            [](engine::EventSystem* system) { return std::make_shared<PointerEventData>(system); },
            {"A pointer's data for the event system, to raycast with.", {"eventSystem"}})
        .Field("pointerId", &PointerEventData::pointerId,
               "Which pointer: -1 the mouse, 0 on fingers.")
        .Field("position", &PointerEventData::position, "Screen position now.")
        .Field("delta", &PointerEventData::delta, "Movement since the last event.")
        .Field("pressPosition", &PointerEventData::pressPosition,
               "Screen position where it went down.")
        .Field("button", &PointerEventData::button, "Which mouse button.")
        .Field("clickCount", &PointerEventData::clickCount, "Clicks in a row.")
        .Field("clickTime", &PointerEventData::clickTime, "Unscaled time of the last press.")
        .Field("dragging", &PointerEventData::dragging, "Whether it is a drag.")
        .Field("scrollDelta", &PointerEventData::scrollDelta, "Wheel movement of this event.")
        .Field("useDragThreshold", &PointerEventData::useDragThreshold,
               "Whether a drag starts only past the event system's threshold.")
        .Field("eligibleForClick", &PointerEventData::eligibleForClick,
               "Whether a release now would click.")
        .Property(
            "pointerEnter", [](const PointerEventData& d) -> Object { return d.pointerEnter; },
            "The object under the pointer.")
        .Property(
            "pointerPress", [](const PointerEventData& d) -> Object { return d.pointerPress; },
            "The object that took the press.")
        .Property(
            "lastPress", [](const PointerEventData& d) -> Object { return d.lastPress; },
            "The object that took the press before.")
        .Property(
            "rawPointerPress",
            [](const PointerEventData& d) -> Object { return d.rawPointerPress; },
            "The object hit by the press.")
        .Property(
            "pointerDrag", [](const PointerEventData& d) -> Object { return d.pointerDrag; },
            "The object taking the drag.")
        .Property(
            "hovered", [](const PointerEventData& d) { return d.hovered; },
            "The objects the pointer is inside of.")
        .Property(
            "pointerCurrentRaycast",
            [](const PointerEventData& d) { return d.pointerCurrentRaycast; },
            "The topmost hit under the pointer.")
        .Property(
            "pointerPressRaycast", [](const PointerEventData& d) { return d.pointerPressRaycast; },
            "The topmost hit when it went down.")
        .Property(
            "enterEventCamera",
            [](const PointerEventData& d) { return Ref<engine::Camera>(d.enterEventCamera()); },
            "The camera that sees the current hit; nil for overlay canvases.")
        .Property(
            "pressEventCamera",
            [](const PointerEventData& d) { return Ref<engine::Camera>(d.pressEventCamera()); },
            "The camera that saw the press; nil for overlay canvases.")
        .Method("IsPointerMoving", &PointerEventData::IsPointerMoving,
                "Whether it moved in this event.")
        .Method("IsScrolling", &PointerEventData::IsScrolling,
                "Whether the wheel turned in this event.");
}

// Registered apart from the record, so scripts need both registrations to compare its button field
// with a named value.
void RegisterEnginePointerEventDataInputButton(lua::State& s) {
    using Button = engine::PointerEventData::InputButton;
    // The names map to the engine's enumerators, so scripts need not know the numbers behind them.
    lua::Enum<Button>(s, "Engine.PointerEventData.InputButton", "Mouse buttons.")
        .Value("Left", Button::Left)
        .Value("Right", Button::Right)
        .Value("Middle", Button::Middle);
}

}  // namespace host
