/*
 * Publishes a C++ enum to scripts as a table of integers. The constructor names the type in the
 * registry, opens its API entry and finds or creates the table at the dotted path. Value then
 * writes a member to both the table and the API entry, and returns the builder so calls can be
 * chained.
 */
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "lua/ApiDescription.h"
#include "lua/Ref.h"
#include "lua/Registry.h"
#include "lua/State.h"
#include "lua/TypeId.h"

namespace lua {

// Registers an enum as a table of integers under a script name ("LuaBridgeType",
// "Updater.UpdateStage"). Parameters and results of type E are integers.
template <class E>
class EnumBuilder {
    static_assert(std::is_enum_v<E>);

  public:
    EnumBuilder(State& state, std::string_view name) : L_(state.L()) {
        Registry& registry = state.Classes();
        registry.SetEnumName(detail::TypeIdOf<E>(), std::string(name));
        api_ = &registry.Api().Class(name, true);
        auto dot = name.rfind('.');
        std::string leaf(dot == std::string_view::npos ? name : name.substr(dot + 1));
        registry.PushPath(L_,
                          dot == std::string_view::npos ? std::string_view{} : name.substr(0, dot));
        // A table already at this name is reused and gains the new members, while a value of
        // another type is replaced. Both branches leave the parent and the enum table on the
        // stack, hence the final pop of two.
        if (lua_getfield(L_, -1, leaf.c_str()) != LUA_TTABLE) {
            lua_pop(L_, 1);
            lua_newtable(L_);
            lua_pushvalue(L_, -1);
            lua_setfield(L_, -3, leaf.c_str());
        }
        table_ = Ref(L_, -1);
        lua_pop(L_, 2);
    }

    EnumBuilder& Value(std::string_view member, E value) {
        auto number = static_cast<long long>(value);
        table_.Push(L_);
        lua_pushlstring(L_, member.data(), member.size());
        lua_pushinteger(L_, static_cast<lua_Integer>(number));
        lua_rawset(L_, -3);
        lua_pop(L_, 1);
        api_->enumValues.emplace_back(std::string(member), number);
        return *this;
    }

  private:
    lua_State* L_;
    Ref table_;
    ApiClass* api_;
};

template <class E>
EnumBuilder<E> Enum(State& state, std::string_view name) {
    return EnumBuilder<E>(state, name);
}

}  // namespace lua
