/*
 * Exposes facts about the device and its operating system to Lua as static properties, registered
 * with getters only so that scripts have nothing to assign through.
 */
#include "engine/core/SystemInfo.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineSystemInfo(lua::State& s) {
    using engine::SystemInfo;
    // Addresses are registered here, not values, so registration itself queries nothing.
    lua::Class<SystemInfo>(s, "Engine.SystemInfo")
        .StaticProperty("deviceModel", &SystemInfo::deviceModel)
        .StaticProperty("deviceName", &SystemInfo::deviceName)
        .StaticProperty("operatingSystem", &SystemInfo::operatingSystem)
        .StaticProperty("processorType", &SystemInfo::processorType)
        .StaticProperty("processorCount", &SystemInfo::processorCount)
        .StaticProperty("systemMemorySize", &SystemInfo::systemMemorySize)
        .StaticProperty("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier);
}

}  // namespace host
