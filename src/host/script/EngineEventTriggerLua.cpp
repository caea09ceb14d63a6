/*
 * Exposes event triggers to scripts in four parts: the component, its entries, the callback event
 * of an entry and the enum of event kinds. A script creates an entry, sets its kind, adds
 * listeners to its callback, and assigns a sequence of entries back to the component, which then
 * passes matching events on.
 */
#include <memory>
#include <vector>

#include "engine/ui/EventTrigger.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "host/script/UIEventLua.h"
#include "lua/EnumBuilder.h"

namespace host {

using engine::EventTrigger;

void RegisterEngineEventTrigger(lua::State& s) {
    using Entries = std::vector<std::shared_ptr<EventTrigger::Entry>>;
    // Entries travel as shared pointers, so assigning a sequence passes on the entry objects
    // themselves, not copies of their contents. The setter takes the vector by value and moves it
    // into the component, replacing the previous set.
    ComponentClass<EventTrigger, engine::UIBehaviour>(
        s, "Engine.EventTrigger",
        "Passes every event kind on its object to the callbacks of its entries for that kind.")
        .Property(
            "triggers", [](const EventTrigger& t) { return t.triggers(); },
            [](EventTrigger& t, Entries entries) { t.SetTriggers(std::move(entries)); },
            "Its entries, as a sequence copy: change it, then assign it back.");
}

void RegisterEngineEventTriggerTriggerEvent(lua::State& s) {
    // Constructible, so a script can build a callback by itself and put it into an entry. Its base
    // event carries the event data by reference.
    lua::Class<EventTrigger::TriggerEvent>(s, "Engine.EventTrigger.TriggerEvent",
                                           "The callback of an entry, called with the event data.")
        .Constructor<>("An event with no listeners.")
        .Base<engine::UIEvent<engine::BaseEventData&>>();
}

void RegisterEngineEventTriggerEntry(lua::State& s) {
    using Entry = EventTrigger::Entry;
    lua::Class<Entry>(s, "Engine.EventTrigger.Entry", "One event kind and its callback.")
        .Constructor<>("A PointerClick entry with an empty callback.")
        .Field("eventID", &Entry::eventID, "The event kind (Engine.EventTriggerType).")
        .Field("callback", &Entry::callback, "Called with the event data.");
}

void RegisterEngineEventTriggerType(lua::State& s) {
    using Type = EventTrigger::EventTriggerType;
    // In C++ this enum is nested in EventTrigger, but scripts find it directly under Engine, as
    // the help text of eventID says.
    lua::Enum<Type>(s, "Engine.EventTriggerType", "The event kinds of an event trigger's entries.")
        .Value("PointerEnter", Type::PointerEnter)
        .Value("PointerExit", Type::PointerExit)
        .Value("PointerDown", Type::PointerDown)
        .Value("PointerUp", Type::PointerUp)
        .Value("PointerClick", Type::PointerClick)
        .Value("Drag", Type::Drag)
        .Value("Drop", Type::Drop)
        .Value("Scroll", Type::Scroll)
        .Value("UpdateSelected", Type::UpdateSelected)
        .Value("Select", Type::Select)
        .Value("Deselect", Type::Deselect)
        .Value("Move", Type::Move)
        .Value("InitializePotentialDrag", Type::InitializePotentialDrag)
        .Value("BeginDrag", Type::BeginDrag)
        .Value("EndDrag", Type::EndDrag)
        .Value("Submit", Type::Submit)
        .Value("Cancel", Type::Cancel);
}

}  // namespace host
