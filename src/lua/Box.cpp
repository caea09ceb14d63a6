#include "lua/Box.h"

#include "lua/Error.h"
#include "lua/Registry.h"

namespace lua::detail {

Box* NewPointerBox(lua_State* L, const ClassInfo& cls, void* object) {
    auto* box = static_cast<Box*>(lua_newuserdatauv(L, sizeof(Box), 0));
    *box = Box{kBoxMagic, &cls, object, nullptr, nullptr, nullptr, BoxKind::Pointer};
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
    lua_setmetatable(L, -2);
    return box;
}

bool PushCached(lua_State* L, const Registry& registry, const void* identity, TypeId want) {
    registry.PushIdentityCache(L);
    if (lua_rawgetp(L, -1, identity) == LUA_TUSERDATA) {
        const Box* box = ToBox(L, -1);
        // The address may now belong to an object of another class, or the object may be gone;
        // such an entry counts as missing.
        if (box && box->cls->IsA(want) && box->Object()) {
            lua_remove(L, -2);
            return true;
        }
    }
    lua_pop(L, 2);
    return false;
}

void StoreCached(lua_State* L, const Registry& registry, const void* identity) {
    registry.PushIdentityCache(L);
    lua_pushvalue(L, -2);
    lua_rawsetp(L, -2, identity);
    lua_pop(L, 1);
}

int BoxGc(lua_State* L) {
    Box* box = ToBox(L, 1);
    if (box && box->destroy) box->destroy(box);
    return 0;
}

int BoxToString(lua_State* L) {
    const Box* box = ToBox(L, 1);
    if (!box) {
        SetPending("not a host object");
        return RaisePending(L);
    }
    lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), box->Object());
    return 1;
}

}  // namespace lua::detail
