#pragma once

#include <string>

#include <lua.hpp>

namespace lua::detail {

struct Box;

// A field or property. Its getter pushes the value of the object at index 1, passed in as its
// box (nullptr when index 1 holds none; static ones ignore it); its setter takes the new value
// from index 3. Both return 1 or 0, or kRaise with the message pending. A null getter or setter
// makes it write- or read-only.
struct Property {
    using Accessor = int (*)(lua_State*, const Property&, const Box* self);
    std::string name;  // "Class.member", for messages
    Accessor get = nullptr;
    Accessor set = nullptr;
    void* getter = nullptr;
    void* setter = nullptr;
};

// Call from a catch handler of an accessor: turns the exception in flight into the pending
// message, naming the property.
int PropertyError(lua_State* L, const Property& p) noexcept;

// Metamethods of instances; upvalue 1 is the members table, upvalue 2 the ClassInfo.
int InstanceIndex(lua_State* L);
int InstanceNewIndex(lua_State* L);
// Metamethods of class tables; upvalue 1 is the statics table, upvalue 2 the ClassInfo,
// upvalue 3 the first base's class table (or nil).
int StaticIndex(lua_State* L);
int StaticNewIndex(lua_State* L);
// __index of a members table whose class has several bases; upvalue 1 lists their tables.
int MultiBaseIndex(lua_State* L);

}  // namespace lua::detail
