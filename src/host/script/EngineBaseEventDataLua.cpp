/*
 * Describes the base record of interface events to Lua. Records built by scripts are shared
 * objects, and the engine objects they lead to are handed out as Ref handles instead of raw
 * pointers.
 */
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/EventSystem.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

// Handlers get a copy taken when the event happened.
void RegisterEngineBaseEventData(lua::State& s) {
    using engine::BaseEventData;
    using engine::Ref;
    // selectedObject is looked up through the record at the moment of reading, so it can differ
    // from what was selected when the event happened, unlike the used flag, which is stored in the
    // record.
    lua::Class<BaseEventData>(s, "Engine.BaseEventData", "What every interface event carries.")
        .Constructor<>("An empty record.")
        .Factory(
            [](engine::EventSystem* system) { return std::make_shared<BaseEventData>(system); },
            {"A record for the event system (or nil), to invoke events with.", {"eventSystem"}})
        .Field("used", &BaseEventData::used, "Whether a handler has taken the event.")
        .Method("Use", &BaseEventData::Use, "Marks the event as taken.")
        .Property(
            "eventSystem",
            [](const BaseEventData& d) -> Ref<engine::EventSystem> { return d.eventSystem; },
            "The event system that sent it.")
        .Property(
            "selectedObject",
            [](const BaseEventData& d) { return Ref<engine::GameObject>(d.selectedObject()); },
            "The event system's selected object now.");
}

}  // namespace host
