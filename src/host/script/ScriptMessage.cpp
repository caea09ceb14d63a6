/*
 * Turns a script value into the std::any that OnMessage receives. ScriptMessageValue picks by Lua
 * type and uses PlainValue only for booleans, numbers and strings.
 */
#include "host/script/ScriptMessage.h"

#include <cstdint>
#include <string>

namespace host {

namespace {

// The boolean, number or string at `index`.
std::any PlainValue(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) != 0;
        case LUA_TNUMBER:
            // Goes by the number's Lua subtype: 3 becomes an int64_t, 3.0 a double.
            if (lua_isinteger(L, index)) return static_cast<int64_t>(lua_tointeger(L, index));
            return static_cast<double>(lua_tonumber(L, index));
        default: {  // a string
            size_t size = 0;
            const char* text = lua_tolstring(L, index, &size);
            // Copies by length, so embedded zero bytes survive.
            return std::string(text, size);
        }
    }
}

}  // namespace

std::any ScriptMessageValue(const lua::Ref& value) {
    switch (value.Type()) {
        case LUA_TNIL:
            return {};
        case LUA_TBOOLEAN:
        case LUA_TNUMBER:
        case LUA_TSTRING: {
            lua_State* L = value.MainThread();
            value.Push(L);
            std::any plain = PlainValue(L, -1);
            // Takes off the value pushed above, leaving the stack balanced.
            lua_pop(L, 1);
            return plain;
        }
        default:
            return value;
    }
}

}  // namespace host
