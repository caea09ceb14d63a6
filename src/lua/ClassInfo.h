#pragma once

#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <lua.hpp>

#include "lua/PropertyCache.h"
#include "lua/TypeId.h"

namespace lua {
struct ApiClass;
}

namespace lua::detail {

struct OverloadSet;
struct ClassInfo;

struct BaseLink {
    ClassInfo* info;
    void* (*upcast)(void*);
};

// What the layer knows of one C++ class in one state. Lua-side tables are kept as registry
// references; members are looked up by Lua itself, so this struct is off the call path except
// for the casts of arguments to base classes and the properties that writes have found.
struct ClassInfo {
    ClassInfo(TypeId id, std::type_index type, const std::uint64_t* membersRevision)
        : typeId(id), cppType(type), name(type.name()), writes(membersRevision) {}

    TypeId typeId;
    std::type_index cppType;
    std::string name;
    bool registered = false;
    bool isValue = false;
    int metatable = LUA_NOREF;   // metatable of the instances
    int members = LUA_NOREF;     // instance members: methods, properties, constants
    int classTable = LUA_NOREF;  // the table scripts see under the class name
    int statics = LUA_NOREF;     // static properties and constants
    std::vector<BaseLink> bases;
    ApiClass* api = nullptr;
    std::unordered_map<std::string, OverloadSet*> overloads;  // builder bookkeeping by member
    mutable PropertyCache writes;  // instance properties by key string, filled by writes

    // `p` (an object of this class) as a pointer to the class `target`, or nullptr if unrelated.
    void* CastTo(TypeId target, void* p) const;
    bool IsA(TypeId target) const;
};

}  // namespace lua::detail
