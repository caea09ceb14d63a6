#pragma once

#include <string>
#include <string_view>

#include "lua/ApiDescription.h"
#include "lua/Invoke.h"
#include "lua/Registry.h"
#include "lua/State.h"

namespace lua {

namespace detail {
// Sets the value on top as the field at a dotted path ("GetTime", "Engine.Debug.Log") and
// pops it.
void SetAtPath(State& state, std::string_view dotted);
void RegisterRawFunction(State& state, std::string_view dotted, lua_CFunction f,
                         ApiSignature signature, const Doc& doc);
}  // namespace detail

// A free function reachable under a dotted global name.
template <class F>
void RegisterFunction(State& state, std::string_view dotted, F f, const Doc& doc = {}) {
    using B = detail::BinderOf<F>;
    Registry& registry = state.Classes();
    registry.Api().Class("", false).AddOverload(dotted, MemberKind::StaticFunction, B::Api(false),
                                                doc);
    detail::OverloadSet& set = registry.NewOverloadSet(std::string(dotted), 1, false);
    set.list.push_back(B::Make(registry.Keep(std::move(f))));
    lua_pushlightuserdata(state.L(), &set);
    lua_pushcclosure(state.L(), detail::Dispatch, 1);
    detail::SetAtPath(state, dotted);
}

// A function that reads the Lua stack itself, under a dotted global name. It fails by throwing
// (lua::Error for a message meant for the script); the wrapper raises that as a Lua error.
// Lua's own argument checks (luaL_check*) may run first, before any C++ object exists.
// Sig declares what it takes and gives, as a function type.
template <class Sig>
void RegisterRawFunction(State& state, std::string_view dotted, lua_CFunction f, const Doc& doc) {
    detail::RegisterRawFunction(state, dotted, f, detail::RawApi<Sig>::Make(), doc);
}

}  // namespace lua
