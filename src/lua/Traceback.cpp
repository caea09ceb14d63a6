/*
 * Adds stack traces to Lua errors and writes them to the engine log.
 */
#include "lua/Traceback.h"

#include "engine/core/Log.h"

namespace lua::detail {

// Level 1 leaves this handler out of the trace. An error value that is not a string is converted
// to text first.
int Traceback(lua_State* L) {
    const char* message = lua_tostring(L, 1);
    if (!message) message = luaL_tolstring(L, 1, nullptr);
    luaL_traceback(L, L, message, 1);
    return 1;
}

// Leaves the error value on the stack; the caller removes it.
void LogLuaError(lua_State* L, std::string_view context) {
    size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    engine::Log::Error(
        "Lua error in {0}: {1}", context,
        text ? std::string_view(text, size) : std::string_view("(error object is not a string)"));
}

}  // namespace lua::detail
