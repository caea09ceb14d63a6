/*
 * Carries an error message from the C++ code that detects a failure to the point where it is
 * raised: SetPending stores it per thread and RaisePending turns it into a Lua error.
 */
#include "lua/Error.h"

#include "lua/Box.h"

namespace lua::detail {

std::string& PendingError() {
    thread_local std::string message;
    return message;
}

int SetPending(std::string message) {
    PendingError() = std::move(message);
    return kRaise;
}

int RaisePending(lua_State* L) {
    const std::string& message = PendingError();
    luaL_where(L, 1);
    lua_pushlstring(L, message.data(), message.size());
    lua_concat(L, 2);
    return lua_error(L);
}

std::string DescribeValue(lua_State* L, int index) {
    if (const Box* box = ToBox(L, index)) return box->cls->name;
    // 3 is described as "integer", 3.0 as "number".
    if (lua_type(L, index) == LUA_TNUMBER) return lua_isinteger(L, index) ? "integer" : "number";
    return luaL_typename(L, index);
}

}  // namespace lua::detail
