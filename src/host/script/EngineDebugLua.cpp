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
    lua::RegisterRawFunction<void(lua::Ref)>(s, "Engine.Debug.Log", &Write<engine::LogLevel::Info>,
                                             {"Logs the value as tostring shows it.", {"message"}});
    lua::RegisterRawFunction<void(lua::Ref)>(
        s, "Engine.Debug.LogWarning", &Write<engine::LogLevel::Warning>,
        {"Logs the value as tostring shows it, as a warning.", {"message"}});
    lua::RegisterRawFunction<void(lua::Ref)>(
        s, "Engine.Debug.LogError", &Write<engine::LogLevel::Error>,
        {"Logs the value as tostring shows it, as an error.", {"message"}});
}

}  // namespace host
