#include "engine/core/Log.h"
#include "host/script/EngineLua.h"
#include "lua/Functions.h"

namespace host {

namespace {

// Logs the first argument as `tostring` shows it. Raw, so that any value logs without a
// conversion; luaL_tolstring may raise (a failing __tostring) while no C++ object is alive here.
template <engine::LogLevel kLevel>
int Write(lua_State* L) {
    luaL_checkany(L, 1);
    size_t size = 0;
    const char* text = luaL_tolstring(L, 1, &size);
    engine::Log::Write(kLevel, std::string_view(text, size));
    return 0;
}

}  // namespace

void RegisterEngineDebug(lua::State& s) {
    lua::RegisterRawFunction(s, "Engine.Debug.Log", &Write<engine::LogLevel::Info>);
    lua::RegisterRawFunction(s, "Engine.Debug.LogWarning", &Write<engine::LogLevel::Warning>);
    lua::RegisterRawFunction(s, "Engine.Debug.LogError", &Write<engine::LogLevel::Error>);
}

}  // namespace host
