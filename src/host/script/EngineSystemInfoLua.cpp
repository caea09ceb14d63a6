/*
 * Gives Lua a read-only view of the device and its operating system. Everything is a static
 * property, so scripts read it from the class without creating an object.
 */
#include "engine/core/SystemInfo.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineSystemInfo(lua::State& s) {
    using engine::SystemInfo;
    // Each getter is registered as a function pointer, so its value is fetched when a script reads
    // it and not fixed at registration.
    lua::Class<SystemInfo>(s, "Engine.SystemInfo", "Facts of the device.")
        .StaticProperty("deviceModel", &SystemInfo::deviceModel, "The device's model.")
        .StaticProperty("deviceName", &SystemInfo::deviceName, "The device's name.")
        .StaticProperty("operatingSystem", &SystemInfo::operatingSystem,
                        "The operating system and its version.")
        .StaticProperty("processorType", &SystemInfo::processorType, "The processor's name.")
        .StaticProperty("processorCount", &SystemInfo::processorCount, "How many processor cores.")
        .StaticProperty("systemMemorySize", &SystemInfo::systemMemorySize, "Memory in megabytes.")
        .StaticProperty("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier,
                        "An identifier of the device.");
}

}  // namespace host
