#include "lua/Property.h"

#include "lua/Box.h"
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

// The lookup result on top of the stack stays there: the accessor pushes above it and the
// metamethod returns the top value, which saves popping it on every access.
const Property& Found(lua_State* L) {
    return *static_cast<const Property*>(lua_touserdata(L, -1));
}

int Get(lua_State* L, const Property& p, const Box* self) {
    if (!p.get) {
        SetPending(p.name + " is write-only");
        return RaisePending(L);
    }
    int n = p.get(L, p, self);
    return n == kRaise ? RaisePending(L) : n;
}

int Set(lua_State* L, const Property& p, const Box* self) {
    if (!p.set) {
        SetPending(p.name + " is read-only");
        return RaisePending(L);
    }
    return p.set(L, p, self) == kRaise ? RaisePending(L) : 0;
}

// `found` is the type of the lookup result on top of the stack, not a property.
[[gnu::cold, gnu::noinline]] int NotAProperty(lua_State* L, int found) {
    const char* className = InfoUpvalue(L).name.c_str();
    // Shown before any string is built: a key's __tostring may raise.
    const char* key = luaL_tolstring(L, 2, nullptr);
    SetPending(found == LUA_TNIL ? std::string(className) + " has no member '" + key + "'"
                                 : std::string(className) + "." + key + " is read-only");
    return RaisePending(L);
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
    // Lua passes the object and the key, so the key is on top and the lookup takes it in place
    // (a direct call with more arguments looks up the last one).
    if (lua_gettable(L, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) return 1;
    return Get(L, Found(L), ToBox(L, 1));
}

// Writes only ever reach properties, so they look the key up in the class's property cache
// first. The object's box gives the class; when the metamethod is called directly with an
// object of another class, the lookup is that object's, as if it had been written to.
int InstanceNewIndex(lua_State* L) {
    const Box* self = ToBox(L, 1);
    std::size_t length = 0;
    // Member names are identifiers: a number key turned into a string here finds nothing either.
    const char* key = self ? lua_tolstring(L, 2, &length) : nullptr;
    if (key) {
        if (const Property* p = self->cls->writes.Find(key)) return Set(L, *p, self);
    }
    int found = LookUp(L);
    if (found != LUA_TLIGHTUSERDATA) return NotAProperty(L, found);
    const Property& p = Found(L);
    if (key && self->cls == &InfoUpvalue(L)) self->cls->writes.Add(L, 2, key, length, p);
    return Set(L, p, self);
}

int StaticIndex(lua_State* L) {
    if (LookUp(L) == LUA_TLIGHTUSERDATA) return Get(L, Found(L), nullptr);
    if (!lua_isnil(L, -1) || lua_isnil(L, lua_upvalueindex(3))) return 1;
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_gettable(L, lua_upvalueindex(3));
    return 1;
}

// A class table stays an ordinary table for new keys (scripts may add helpers to it); only
// its static properties and constants have access rules.
int StaticNewIndex(lua_State* L) {
    int found = LookUp(L);
    if (found == LUA_TNIL) {
        lua_pop(L, 1);
        lua_rawset(L, 1);
        return 0;
    }
    if (found != LUA_TLIGHTUSERDATA) return NotAProperty(L, found);
    return Set(L, Found(L), nullptr);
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
