#pragma once

#include <string_view>

#include <lua.hpp>

namespace lua::detail {

// The message handler of every protected call into Lua: adds the traceback.
int Traceback(lua_State* L);

// Pushes the handler and returns its stack index.
inline int PushTraceback(lua_State* L) {
    lua_pushcfunction(L, Traceback);
    return lua_gettop(L);
}

// Logs the error value on top of the stack (message and traceback) at error level.
void LogLuaError(lua_State* L, std::string_view context);

}  // namespace lua::detail
