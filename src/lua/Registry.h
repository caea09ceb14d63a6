#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <lua.hpp>

#include "lua/ApiDescription.h"
#include "lua/ClassInfo.h"

namespace lua {

namespace detail {
struct OverloadSet;
struct Property;
}  // namespace detail

// The classes of one state, their Lua tables, the storage of the bound callables and the API
// description. Lives as long as its state.
class Registry {
  public:
    explicit Registry(lua_State* L);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    std::uint64_t Serial() const { return serial_; }
    // Moves whenever a members table or a class chain may have changed: the lookup caches that
    // saw an older revision start again.
    void MembersChanged() { ++membersRevision_; }
    lua_State* L() const { return L_; }
    ApiDescription& Api() { return api_; }
    const ApiDescription& Api() const { return api_; }

    // The info of a class, created with its tables on first use (a base may be named before it
    // is registered).
    detail::ClassInfo& Info(detail::TypeId id, std::type_index type);
    detail::ClassInfo* Find(detail::TypeId id) const;
    // The registered class whose C++ type is exactly `type`, for pushing the most-derived class.
    detail::ClassInfo* FindExact(std::type_index type) const;

    // The script name of a registered enum, or nullptr.
    const std::string* EnumName(detail::TypeId id) const;
    void SetEnumName(detail::TypeId id, std::string name) { enumNames_[id] = std::move(name); }
    // The values a registered enum takes from scripts; an enum with none listed takes any.
    void AddEnumValue(detail::TypeId id, long long value) { enumValues_[id].insert(value); }
    bool IsEnumValue(detail::TypeId id, long long value) const;

    // Publishes the class table under its dotted script name.
    void Publish(detail::ClassInfo& info, std::string_view scriptName, bool isValue);
    void AddBase(detail::ClassInfo& derived, detail::ClassInfo& base, void* (*upcast)(void*));

    // Pushes the table at a dotted path from the globals, creating plain tables on the way.
    void PushPath(lua_State* L, std::string_view dotted);
    // Pushes the weak-valued table mapping object identities to their userdata.
    void PushIdentityCache(lua_State* L) const {
        lua_rawgeti(L, LUA_REGISTRYINDEX, identityCache_);
    }

    detail::OverloadSet& NewOverloadSet(std::string name, int first, bool method);
    detail::Property& NewProperty(std::string name);

    // Keeps a bound callable for the state's lifetime; the pointer stays valid.
    template <class F>
    F* Keep(F f) {
        auto holder = std::make_unique<Held<F>>(std::move(f));
        F* p = &holder->value;
        kept_.push_back(std::move(holder));
        return p;
    }

  private:
    struct HeldBase {
        virtual ~HeldBase() = default;
    };
    template <class F>
    struct Held : HeldBase {
        explicit Held(F f) : value(std::move(f)) {}
        F value;
    };

    void CreateTables(detail::ClassInfo& info);
    void LinkMembers(detail::ClassInfo& info);

    lua_State* L_;
    std::uint64_t serial_;
    std::uint64_t membersRevision_ = 0;
    int identityCache_ = LUA_NOREF;
    ApiDescription api_;
    std::unordered_map<detail::TypeId, std::unique_ptr<detail::ClassInfo>> classes_;
    std::unordered_map<std::type_index, detail::ClassInfo*> exact_;
    std::unordered_map<detail::TypeId, std::string> enumNames_;
    std::unordered_map<detail::TypeId, std::unordered_set<long long>> enumValues_;
    std::vector<std::unique_ptr<detail::OverloadSet>> overloadSets_;
    std::vector<std::unique_ptr<detail::Property>> properties_;
    std::vector<std::unique_ptr<HeldBase>> kept_;
};

}  // namespace lua
