/*
 * Gives Lua the frame clocks as static properties, with timeScale the only one a script can set.
 * At a scale of 0.5, a frame of 0.02 real seconds advances scaled time by about 0.01.
 */
#include "engine/core/Time.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineTime(lua::State& s) {
    using engine::Time;
    // Use realtimeSinceStartup to measure work within one frame, because unscaledTime keeps the
    // value it had for this frame.
    lua::Class<Time>(s, "Engine.Time", "The frame clocks.")
        .StaticProperty("time", &Time::time, "Scaled seconds since the start, at this frame.")
        .StaticProperty("deltaTime", &Time::deltaTime, "Scaled seconds of the last frame.")
        .StaticProperty("unscaledTime", &Time::unscaledTime,
                        "Real seconds since the start, at this frame.")
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime,
                        "Real seconds of the last frame.")
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale,
                        "How fast scaled time runs; 0 pauses it.")
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup,
                        "Real seconds since the start, now.")
        .StaticProperty("frameCount", &Time::frameCount, "Frames since the start.");
}

}  // namespace host
