#pragma once

#include <lua.hpp>

namespace lua {

class State;

// The `json` module of the extended libraries (global `json`, also `require "json"`):
//   json.encode(value) -> text   tables with keys exactly 1..n become arrays, other tables
//                                objects (string or integer keys); an empty table is {}
//   json.decode(text)  -> value  objects and arrays become tables; null becomes json.null
//   json.null                    the null sentinel (a light userdata), encoded as null
// Bad input (a function, a cycle, NaN, invalid UTF-8, malformed text) raises a Lua error
// starting with "json.encode:" or "json.decode:".
class JsonModule {
  public:
    static void Open(State& state);
    static int Encode(lua_State* L);
    static int Decode(lua_State* L);
};

}  // namespace lua
