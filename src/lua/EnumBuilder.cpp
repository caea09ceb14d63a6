#include "lua/EnumBuilder.h"

#include "lua/Error.h"

namespace lua::detail {

namespace {

// __newindex of an enum table; upvalue 1 is the enum's script name. The key is shown before
// any string is built: its __tostring may raise.
int EnumNewIndex(lua_State* L) {
    const char* key = luaL_tolstring(L, 2, nullptr);
    SetPending(std::string(lua_tostring(L, lua_upvalueindex(1))) + "." + key + " is read-only");
    return RaisePending(L);
}

int EnumNext(lua_State* L) {
    lua_settop(L, 2);
    if (lua_next(L, 1)) return 2;
    lua_pushnil(L);
    return 1;
}

// pairs(Enum) walks the values, which live behind the empty published table.
int EnumPairs(lua_State* L) {
    lua_pushcfunction(L, EnumNext);
    lua_getmetatable(L, 1);
    lua_getfield(L, -1, "__index");
    lua_remove(L, -2);
    lua_pushnil(L);
    return 3;
}

// Pushes the values table of the enum table at the top if it is one, or nothing.
bool PushValuesOf(lua_State* L) {
    if (!lua_getmetatable(L, -1)) return false;
    lua_getfield(L, -1, "__newindex");
    bool isEnum = lua_tocfunction(L, -1) == &EnumNewIndex;
    lua_pop(L, 1);
    if (isEnum)
        lua_getfield(L, -1, "__index");
    else
        lua_pushnil(L);
    lua_remove(L, -2);
    if (isEnum) return true;
    lua_pop(L, 1);
    return false;
}

// Turns the plain table at the top into an enum table named `name`, moving any entries it had
// (types nested under the enum registered before it) into the values table it pushes.
void MakeEnum(lua_State* L, const std::string& name) {
    int proxy = lua_gettop(L);
    lua_newtable(L);
    int values = proxy + 1;
    lua_pushnil(L);
    while (lua_next(L, proxy)) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, values);
    }
    lua_pushnil(L);
    while (lua_next(L, values)) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, proxy);
    }
    lua_createtable(L, 0, 5);
    lua_pushvalue(L, values);
    lua_setfield(L, -2, "__index");
    lua_pushstring(L, name.c_str());
    lua_pushcclosure(L, &EnumNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, &EnumPairs);
    lua_setfield(L, -2, "__pairs");
    lua_pushstring(L, name.c_str());
    lua_setfield(L, -2, "__name");
    // Scripts cannot take the metatable off to write anyway.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, proxy);
}

}  // namespace

Ref EnumValues(State& state, std::string_view name) {
    lua_State* L = state.L();
    auto dot = name.rfind('.');
    std::string leaf(dot == std::string_view::npos ? name : name.substr(dot + 1));
    state.Classes().PushPath(
        L, dot == std::string_view::npos ? std::string_view{} : name.substr(0, dot));
    if (lua_getfield(L, -1, leaf.c_str()) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, leaf.c_str());
    }
    if (!PushValuesOf(L)) MakeEnum(L, std::string(name));
    Ref values(L, -1);
    lua_pop(L, 3);
    return values;
}

}  // namespace lua::detail
