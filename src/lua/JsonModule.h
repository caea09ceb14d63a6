#pragma once

#include <lua.hpp>
#include <nlohmann/json_fwd.hpp>

namespace lua {

class State;

// The `json` module of the extended libraries (global `json`, also `require "json"`):
//   json.encode(value) -> text   tables with keys exactly 1..n become arrays, other tables
//                                objects (string or integer keys); an empty table is {}
//   json.decode(text)  -> value  objects and arrays become tables; null becomes json.null
//   json.null                    the null sentinel (a light userdata), encoded as null
// Bad input (a function, a cycle, NaN, invalid UTF-8, malformed text) raises a Lua error
// starting with "json.encode:" or "json.decode:".
//
// Host values cross without text in between, by the same rules: Push makes what json.decode
// makes of the value's text, ToJson reads a value as json.encode does (strings are taken as
// they are; only writing text needs them to be UTF-8). Both throw lua::Error with the message
// the module function would raise and leave the stack as they found it (Push adds its value).
class JsonModule {
  public:
    static void Open(State& state);
    static int Encode(lua_State* L);
    static int Decode(lua_State* L);
    static void Push(lua_State* L, const nlohmann::json& value);
    static nlohmann::json ToJson(lua_State* L, int index);
};

}  // namespace lua
