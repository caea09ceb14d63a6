/*
 * Builds and links the Lua tables that represent C++ classes, and owns the C++ objects those
 * tables point to. A class gets its record and tables the first time it is named, its base links
 * through AddBase, and a script-visible name only when Publish runs. The tables live in the Lua
 * registry and are reached by integer refs, while closures hold raw pointers to the records, so
 * records stay at fixed heap addresses. Changes to members or bases advance one revision counter,
 * which tells lookup caches to start again.
 */
#include "lua/Registry.h"

#include <atomic>
#include <stdexcept>

#include "lua/Box.h"
#include "lua/Overload.h"
#include "lua/Property.h"

namespace lua {

using detail::ClassInfo;

namespace {

// Atomic, so registries created on different threads still get distinct serials; counting starts
// at 1.
std::atomic<std::uint64_t> nextSerial{1};

int NewRef(lua_State* L) {
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

void PushRef(lua_State* L, int ref) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

}  // namespace

Registry::Registry(lua_State* L) : L_(L), serial_(nextSerial++), api_(*this) {
    // The first table is the cache and the second its metatable. Weak values let an object be
    // collected although the cache still lists it.
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    identityCache_ = NewRef(L);
}

// Defaulted here because the header only forward-declares OverloadSet and Property, and unique_ptr
// needs complete types to delete them.
Registry::~Registry() = default;

ClassInfo& Registry::Info(detail::TypeId id, std::type_index type) {
    auto it = classes_.find(id);
    if (it != classes_.end()) return *it->second;
    // The record takes the counter's address, not its value, so later revisions are visible
    // through it.
    auto info = std::make_unique<ClassInfo>(id, type, &membersRevision_);
    ClassInfo& ref = *info;
    classes_.emplace(id, std::move(info));
    CreateTables(ref);
    return ref;
}

ClassInfo* Registry::Find(detail::TypeId id) const {
    auto it = classes_.find(id);
    return it == classes_.end() ? nullptr : it->second.get();
}

// Only Publish fills this map, so a class merely named as a base is not found.
ClassInfo* Registry::FindExact(std::type_index type) const {
    auto it = exact_.find(type);
    return it == exact_.end() ? nullptr : it->second;
}

bool Registry::IsEnumValue(detail::TypeId id, long long value) const {
    auto it = enumValues_.find(id);
    return it == enumValues_.end() || it->second.contains(value);
}

const std::string* Registry::EnumName(detail::TypeId id) const {
    auto it = enumNames_.find(id);
    return it == enumNames_.end() ? nullptr : &it->second;
}

void Registry::CreateTables(ClassInfo& info) {
    lua_State* L = L_;
    lua_newtable(L);
    info.members = NewRef(L);
    lua_newtable(L);
    info.statics = NewRef(L);

    lua_newtable(L);
    PushRef(L, info.members);
    lua_pushlightuserdata(L, &info);
    lua_pushcclosure(L, detail::InstanceIndex, 2);
    lua_setfield(L, -2, "__index");
    PushRef(L, info.members);
    lua_pushlightuserdata(L, &info);
    lua_pushcclosure(L, detail::InstanceNewIndex, 2);
    lua_setfield(L, -2, "__newindex");
    lua_pushcfunction(L, detail::BoxGc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, detail::BoxToString);
    lua_setfield(L, -2, "__tostring");
    info.metatable = NewRef(L);

    // The class table starts with an empty metatable because LinkMembers fetches it and fills in
    // the accessors.
    lua_newtable(L);
    lua_newtable(L);
    lua_setmetatable(L, -2);
    info.classTable = NewRef(L);
    LinkMembers(info);
}

// Points the lookups of a class at its bases: instance members through the members tables of
// every base, static ones through the first base.
void Registry::LinkMembers(ClassInfo& info) {
    lua_State* L = L_;
    PushRef(L, info.members);
    // Setting nil as the metatable removes it, so a class without bases ends its lookup here.
    if (info.bases.empty()) {
        lua_pushnil(L);
    } else if (info.bases.size() == 1) {
        lua_newtable(L);
        PushRef(L, info.bases.front().info->members);
        lua_setfield(L, -2, "__index");
    } else {
        lua_newtable(L);
        lua_createtable(L, static_cast<int>(info.bases.size()), 0);
        for (size_t i = 0; i < info.bases.size(); ++i) {
            PushRef(L, info.bases[i].info->members);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        lua_pushcclosure(L, detail::MultiBaseIndex, 1);
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
    lua_pop(L, 1);

    PushRef(L, info.statics);
    if (info.bases.empty()) {
        lua_pushnil(L);
    } else {
        lua_newtable(L);
        PushRef(L, info.bases.front().info->statics);
        lua_setfield(L, -2, "__index");
    }
    lua_setmetatable(L, -2);
    lua_pop(L, 1);

    // These closures are rebuilt on each link because upvalue 3, the first base's class table, is
    // fixed when a closure is created.
    PushRef(L, info.classTable);
    lua_getmetatable(L, -1);
    const std::pair<const char*, lua_CFunction> accessors[] = {
        {"__index", detail::StaticIndex}, {"__newindex", detail::StaticNewIndex}};
    for (auto [name, fn] : accessors) {
        PushRef(L, info.statics);
        lua_pushlightuserdata(L, &info);
        if (info.bases.empty())
            lua_pushnil(L);
        else
            PushRef(L, info.bases.front().info->classTable);
        lua_pushcclosure(L, fn, 3);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 2);
}

// Linking the same base again changes nothing and keeps the first upcast. Only the derived class
// is relinked: classes further down refer to its tables themselves, so they see the new chain.
void Registry::AddBase(ClassInfo& derived, ClassInfo& base, void* (*upcast)(void*)) {
    for (const auto& link : derived.bases) {
        if (link.info == &base) return;
    }
    derived.bases.push_back({&base, upcast});
    LinkMembers(derived);
    MembersChanged();
}

void Registry::Publish(ClassInfo& info, std::string_view scriptName, bool isValue) {
    lua_State* L = L_;
    info.name = std::string(scriptName);
    info.registered = true;
    info.isValue = isValue;
    exact_[info.cppType] = &info;

    PushRef(L, info.metatable);
    lua_pushstring(L, info.name.c_str());
    lua_setfield(L, -2, "__name");
    lua_pop(L, 1);

    auto dot = scriptName.rfind('.');
    std::string leaf(dot == std::string_view::npos ? scriptName : scriptName.substr(dot + 1));
    if (dot == std::string_view::npos)
        lua_pushglobaltable(L);
    else
        PushPath(L, scriptName.substr(0, dot));
    PushRef(L, info.classTable);
    // A nested type registered first made a plain table here; its entries move to the class.
    if (lua_getfield(L, -2, leaf.c_str()) == LUA_TTABLE) {
        // A table with a metatable is not treated as a placeholder, so its entries are not copied.
        if (lua_getmetatable(L, -1)) {
            lua_pop(L, 1);
        } else {
            lua_pushnil(L);
            while (lua_next(L, -2)) {
                // The key is duplicated because lua_rawset consumes one copy and lua_next needs
                // the other. Index -5 is then the class table, and the raw write bypasses
                // StaticNewIndex.
                lua_pushvalue(L, -2);
                lua_insert(L, -2);
                lua_rawset(L, -5);
            }
        }
    }
    lua_pop(L, 1);
    lua_setfield(L, -2, leaf.c_str());
    lua_pop(L, 1);
}

// Leaves exactly one table on the stack, or none when it throws. For "A.B" it starts at the
// globals, replaces them with A, then A with B; an empty path yields the globals.
void Registry::PushPath(lua_State* L, std::string_view dotted) {
    lua_pushglobaltable(L);
    while (!dotted.empty()) {
        auto dot = dotted.find('.');
        std::string part(dotted.substr(0, dot));
        dotted = dot == std::string_view::npos ? std::string_view{} : dotted.substr(dot + 1);
        int type = lua_getfield(L, -1, part.c_str());
        if (type == LUA_TNIL) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, part.c_str());
        } else if (type != LUA_TTABLE) {
            lua_pop(L, 2);
            throw std::logic_error("lua: '" + part + "' is not a table, cannot register under it");
        }
        lua_remove(L, -2);
    }
}

// Each set is allocated separately, so the returned reference survives growth of the vector.
detail::OverloadSet& Registry::NewOverloadSet(std::string name, int first, bool method) {
    MembersChanged();
    auto set = std::make_unique<detail::OverloadSet>();
    set->name = std::move(name);
    set->first = first;
    set->method = method;
    set->registry = this;
    overloadSets_.push_back(std::move(set));
    return *overloadSets_.back();
}

detail::Property& Registry::NewProperty(std::string name) {
    MembersChanged();
    auto p = std::make_unique<detail::Property>();
    p->name = std::move(name);
    properties_.push_back(std::move(p));
    return *properties_.back();
}

}  // namespace lua
