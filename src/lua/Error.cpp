#include "lua/Error.h"

#include <cmath>

#include "lua/ApiDescription.h"
#include "lua/Box.h"
#include "lua/State.h"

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

void ThrowNotInteger(lua_State* L, int index, TypeNameFn expected, const char* integerType) {
    int isNumber = 0;
    lua_Number n = lua_tonumberx(L, index, &isNumber);
    if (!isNumber || !lua_checkstack(L, 1)) throw ArgMismatch{index, expected};
    // Shown as Lua writes it; converting a copy leaves the argument as it was.
    lua_pushvalue(L, index);
    std::string shown = lua_tostring(L, -1);
    lua_pop(L, 1);
    bool whole = lua_isinteger(L, index) || (std::isfinite(n) && std::floor(n) == n);
    throw ArgMismatch{index, expected,
                      whole ? "number out of range for " + std::string(integerType) + ": " + shown
                            : "number has no integer representation: " + shown};
}

void ThrowNotEnumValue(lua_State* L, int index, TypeNameFn expected) {
    throw ArgMismatch{index, expected,
                      std::to_string(lua_tointeger(L, index)) + " is not a value of " +
                          State::From(L).Api().TypeName(expected)};
}

std::string DescribeMismatch(lua_State* L, const ArgMismatch& e, const ApiDescription& api) {
    if (!e.problem.empty()) return e.problem;
    return api.TypeName(e.expected) + " expected, got " + DescribeValue(L, e.index);
}

std::string DescribeValue(lua_State* L, int index) {
    if (const Box* box = ToBox(L, index)) return box->cls->name;
    // 3 is described as "integer", 3.0 as "number".
    if (lua_type(L, index) == LUA_TNUMBER) return lua_isinteger(L, index) ? "integer" : "number";
    return luaL_typename(L, index);
}

}  // namespace lua::detail
