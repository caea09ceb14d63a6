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

namespace detail {
// The table that holds an enum's values, behind the read-only table published under `name`
// (made on first use, found again on a second registration).
Ref EnumValues(State& state, std::string_view name);
}  // namespace detail

// Registers an enum as a read-only table of integers under a script name ("LuaBridgeType",
// "Updater.UpdateStage"): writing any key raises "LuaBridgeType.Base is read-only". Parameters
// and results of type E are integers; a parameter that is none of the values is refused.
template <class E>
class EnumBuilder {
    static_assert(std::is_enum_v<E>);

  public:
    EnumBuilder(State& state, std::string_view name, std::string_view summary = {})
        : L_(state.L()), registry_(state.Classes()), table_(detail::EnumValues(state, name)) {
        registry_.SetEnumName(detail::TypeIdOf<E>(), std::string(name));
        api_ = &registry_.Api().Class(name, true);
        if (!summary.empty()) api_->summary = std::string(summary);
    }

    EnumBuilder& Value(std::string_view member, E value) {
        auto number = static_cast<long long>(value);
        table_.Push(L_);
        lua_pushlstring(L_, member.data(), member.size());
        lua_pushinteger(L_, static_cast<lua_Integer>(number));
        lua_rawset(L_, -3);
        lua_pop(L_, 1);
        api_->enumValues.emplace_back(std::string(member), number);
        registry_.AddEnumValue(detail::TypeIdOf<E>(), number);
        return *this;
    }

  private:
    lua_State* L_;
    Registry& registry_;
    Ref table_;
    ApiClass* api_;
};

template <class E>
EnumBuilder<E> Enum(State& state, std::string_view name, std::string_view summary = {}) {
    return EnumBuilder<E>(state, name, summary);
}

}  // namespace lua
