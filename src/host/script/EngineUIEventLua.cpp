#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "host/script/EngineLua.h"
#include "host/script/UIEventLua.h"

namespace host {

void RegisterEngineUIEvent(lua::State& s) {
    RegisterUIEvent<>(s, "Engine.UIEvent", "An interface event without a value.");
}

void RegisterEngineUIEventBool(lua::State& s) {
    RegisterUIEvent<bool>(s, "Engine.UIEvent_bool", "An interface event carrying a boolean.");
}

void RegisterEngineUIEventFloat(lua::State& s) {
    RegisterUIEvent<float>(s, "Engine.UIEvent_float", "An interface event carrying a number.");
}

void RegisterEngineUIEventInt(lua::State& s) {
    RegisterUIEvent<std::int32_t>(s, "Engine.UIEvent_int",
                                  "An interface event carrying a 32-bit integer.");
}

void RegisterEngineUIEventString(lua::State& s) {
    RegisterUIEvent<std::string>(s, "Engine.UIEvent_string",
                                 "An interface event carrying a string.");
}

void RegisterEngineUIEventBaseEventData(lua::State& s) {
    RegisterUIEvent<engine::BaseEventData&>(
        s, "Engine.UIEvent_BaseEventData",
        "An interface event carrying an event record; listeners get a copy of it.");
}

void RegisterEngineUIEventVector2(lua::State& s) {
    RegisterUIEvent<engine::Vector2>(s, "Engine.UIEvent_Vector2",
                                     "An interface event carrying a 2-component vector.");
}

}  // namespace host
