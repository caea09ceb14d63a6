/*
 * Binds raw C functions to dotted global names: the API entry is recorded, then the wrapped
 * function is pushed and stored in the table that its path names.
 */
#include "lua/Functions.h"

namespace lua {

namespace detail {

void SetAtPath(State& state, std::string_view dotted) {
    lua_State* L = state.L();
    auto dot = dotted.rfind('.');
    // "Engine.Debug.Log" gives the leaf "Log" and the parent "Engine.Debug"; "GetTime" has an
    // empty parent path.
    std::string leaf(dot == std::string_view::npos ? dotted : dotted.substr(dot + 1));
    state.Classes().PushPath(
        L, dot == std::string_view::npos ? std::string_view{} : dotted.substr(0, dot));
    lua_insert(L, -2);
    lua_setfield(L, -2, leaf.c_str());
    lua_pop(L, 1);
}

void RegisterRawFunction(State& state, std::string_view dotted, lua_CFunction f,
                         ApiSignature signature, const Doc& doc) {
    state.Api().Class("", false).AddOverload(dotted, MemberKind::StaticFunction,
                                             std::move(signature), doc);
    PushRawFunction(state.L(), f);
    SetAtPath(state, dotted);
}

}  // namespace detail

}  // namespace lua
