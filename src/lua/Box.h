#pragma once

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "lua/ClassInfo.h"
#include "lua/TypeId.h"

namespace lua {
class Registry;
}

namespace lua::detail {

enum class BoxKind : std::uint8_t { Value, Shared, Pointer, Handle };

inline constexpr std::uint64_t kBoxMagic = 0x4c61726b426f7831ULL;

// The head of every userdata the layer makes. The magic word tells our userdata from other
// libraries' (a file handle, say) without a metatable lookup on every argument.
struct Box {
    std::uint64_t magic;
    const ClassInfo* cls;          // registered class the object pointer is typed as
    void* ptr;                     // the object, for kinds whose address is fixed
    void* (*resolve)(const Box*);  // handles: the live object or nullptr
    void (*destroy)(Box*);         // runs the held value's destructor at __gc
    TypeId heldType;               // type of the held handle, for handle parameters
    BoxKind kind;

    void* Object() const { return resolve ? resolve(this) : ptr; }
};

template <class H>
struct HeldBox : Box {
    H value;
};

// Two API calls, as this runs for every object argument and property access: lua_touserdata is
// null for anything but userdata, and a light userdata has no length, so only a full userdata big
// enough for the head gets its magic word read.
inline Box* ToBox(lua_State* L, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    if (!box || lua_rawlen(L, index) < sizeof(Box)) return nullptr;
    return box->magic == kBoxMagic ? box : nullptr;
}

template <class H>
void DestroyHeld(Box* box) {
    static_cast<HeldBox<H>*>(box)->value.~H();
    box->magic = 0;
}

// Makes a userdata holding a V made from `arg`, typed as `cls`, with the class metatable;
// leaves it on top. The metatable (and with it __gc) is set only once V is constructed.
template <class V, class Arg>
HeldBox<V>* NewBox(lua_State* L, const ClassInfo& cls, BoxKind kind, Arg&& arg) {
    // Lua aligns userdata blocks for its largest scalar; anything stricter cannot be boxed.
    static_assert(alignof(HeldBox<V>) <= alignof(lua_Number) &&
                  alignof(HeldBox<V>) <= alignof(void*));
    auto* box = static_cast<HeldBox<V>*>(lua_newuserdatauv(L, sizeof(HeldBox<V>), 0));
    new (&box->value) V(std::forward<Arg>(arg));
    box->magic = kBoxMagic;
    box->cls = &cls;
    box->ptr = nullptr;
    box->resolve = nullptr;
    box->destroy = std::is_trivially_destructible_v<V> ? nullptr : &DestroyHeld<V>;
    box->heldType = TypeIdOf<V>();
    box->kind = kind;
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.metatable);
    lua_setmetatable(L, -2);
    return box;
}

// A userdata for an object the box does not own.
Box* NewPointerBox(lua_State* L, const ClassInfo& cls, void* object);

// Pushes the userdata already made for `identity` when it still holds a live object that is a
// `want`; returns false (pushing nothing) otherwise.
bool PushCached(lua_State* L, const Registry& registry, const void* identity, TypeId want);
// Remembers the userdata on top of the stack as the one for `identity`.
void StoreCached(lua_State* L, const Registry& registry, const void* identity);

int BoxGc(lua_State* L);
int BoxToString(lua_State* L);

}  // namespace lua::detail
