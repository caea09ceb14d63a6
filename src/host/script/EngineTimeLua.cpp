/*
 * Exposes the engine clock to Lua as static properties. Only timeScale has a setter, so scripts
 * can change the scale but not the readings.
 */
#include "engine/core/Time.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineTime(lua::State& s) {
    using engine::Time;
    // Passing addresses keeps the values live instead of freezing them at registration.
    lua::Class<Time>(s, "Engine.Time")
        .StaticProperty("time", &Time::time)
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("frameCount", &Time::frameCount);
}

}  // namespace host
