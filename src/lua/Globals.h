#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lua/Call.h"
#include "lua/Convert.h"
#include "lua/State.h"

namespace lua {

// Sets a global of the main state (raw: no metamethod of the globals table runs).
template <class T>
bool SetGlobal(State& state, std::string_view name, const T& value) {
    if (!state.Enter("SetGlobal")) return false;
    lua_State* L = state.L();
    int top = lua_gettop(L);
    bool ok = true;
    try {
        lua_pushglobaltable(L);
        lua_pushlstring(L, name.data(), name.size());
        Push(L, value);
        lua_rawset(L, -3);
    } catch (const std::exception& e) {
        detail::LogRefused("SetGlobal", e.what());
        ok = false;
    }
    lua_settop(L, top);
    return ok;
}

// A global of the main state if it converts to T.
template <class T>
std::optional<T> GetGlobal(State& state, std::string_view name) {
    if (!state.Enter("GetGlobal")) return std::nullopt;
    lua_State* L = state.L();
    int top = lua_gettop(L);
    lua_pushglobaltable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    std::optional<T> out;
    try {
        if (!lua_isnil(L, -1) && Convert<T>::Is(L, -1)) out = Convert<T>::Get(L, -1);
    } catch (...) {
    }
    lua_settop(L, top);
    return out;
}

}  // namespace lua
