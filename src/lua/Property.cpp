#include "lua/Property.h"

#include "lua/ClassInfo.h"
#include "lua/Error.h"
#include "lua/Registry.h"
#include "lua/State.h"

namespace lua::detail {

namespace {

const ClassInfo& InfoUpvalue(lua_State* L) {
    return *static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
}

// Looks the key (index 2) up in the table at upvalue 1, following base tables.
int LookUp(lua_State* L) {
    lua_pushvalue(L, 2);
    return lua_gettable(L, lua_upvalueindex(1));
}

int Get(lua_State* L) {
    const auto& p = *static_cast<const Property*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!p.get) {
        SetPending(p.name + " is write-only");
        return RaisePending(L);
    }
    int n = p.get(L, p);
    return n == kRaise ? RaisePending(L) : n;
}

int Set(lua_State* L, const char* className) {
    if (lua_type(L, -1) != LUA_TLIGHTUSERDATA) {
        bool missing = lua_isnil(L, -1);
        // Shown before any string is built: a key's __tostring may raise.
        const char* key = luaL_tolstring(L, 2, nullptr);
        SetPending(missing ? std::string(className) + " has no member '" + key + "'"
                           : std::string(className) + "." + key + " is read-only");
        return RaisePending(L);
    }
    const auto& p = *static_cast<const Property*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!p.set) {
        SetPending(p.name + " is read-only");
        return RaisePending(L);
    }
    return p.set(L, p) == kRaise ? RaisePending(L) : 0;
}

}  // namespace

int PropertyError(lua_State* L, const Property& p) noexcept {
    try {
        throw;
    } catch (const ArgMismatch& e) {
        std::string what = DescribeMismatch(L, e, State::From(L).Api());
        return SetPending(p.name + (e.index == 3 ? ": bad value (" : ": bad self (") + what + ")");
    } catch (const Destroyed& e) {
        return SetPending("attempt to use a destroyed " + e.typeName + " (" + p.name + ")");
    } catch (const std::exception& e) {
        return SetPending(p.name + ": " + e.what());
    } catch (...) {
        return SetPending(p.name + ": unknown C++ exception");
    }
}

// These run for every field access, so they stay small: one table lookup, then either the
// value found (a method or a constant) or the property's accessor.
int InstanceIndex(lua_State* L) {
    if (LookUp(L) != LUA_TLIGHTUSERDATA) return 1;
    return Get(L);
}

int InstanceNewIndex(lua_State* L) {
    LookUp(L);
    return Set(L, InfoUpvalue(L).name.c_str());
}

int StaticIndex(lua_State* L) {
    if (LookUp(L) == LUA_TLIGHTUSERDATA) return Get(L);
    if (!lua_isnil(L, -1) || lua_isnil(L, lua_upvalueindex(3))) return 1;
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(3));
    return 1;
}

// A class table stays an ordinary table for new keys (scripts may add helpers to it); only
// its static properties and constants have access rules.
int StaticNewIndex(lua_State* L) {
    if (LookUp(L) == LUA_TNIL) {
        lua_pop(L, 1);
        lua_rawset(L, 1);
        return 0;
    }
    return Set(L, InfoUpvalue(L).name.c_str());
}

int MultiBaseIndex(lua_State* L) {
    auto count = static_cast<lua_Integer>(lua_rawlen(L, lua_upvalueindex(1)));
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, lua_upvalueindex(1), i);
        lua_pushvalue(L, 2);
        if (lua_gettable(L, -2) != LUA_TNIL) return 1;
        lua_pop(L, 2);
    }
    lua_pushnil(L);
    return 1;
}

}  // namespace lua::detail
