#include "engine/ui/BaseEventData.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

// Handlers get a copy taken when the event happened.
void RegisterEngineBaseEventData(lua::State& s) {
    using engine::BaseEventData;
    lua::Class<BaseEventData>(s, "Engine.BaseEventData", "What every interface event carries.")
        .Constructor<>("An empty record, to invoke events with.")
        .Field("used", &BaseEventData::used, "Whether a handler has taken the event.")
        .Method("Use", &BaseEventData::Use, "Marks the event as taken.");
}

}  // namespace host
