#pragma once

#include <string>
#include <type_traits>

#include "lua/Anchor.h"
#include "lua/Convert.h"
#include "lua/StackGuard.h"
#include "lua/Traceback.h"

namespace lua {

namespace detail {

void LogRefused(std::string_view what, const char* reason);
void LogBadResult(lua_State* L, const ArgMismatch& e);

// The callback's result from the value at `index`: bool by truthiness, nil as the default, a
// value that does not convert logged and replaced by the default.
template <class R>
R ReadResult(lua_State* L, int index) {
    if constexpr (std::is_same_v<R, bool>) {
        return lua_toboolean(L, index) != 0;
    } else {
        if (lua_isnil(L, index)) return R();
        try {
            return GetStrict<R>(L, index, NameFn<R>());
        } catch (const ArgMismatch& e) {
            LogBadResult(L, e);
        } catch (...) {
            LogBadResult(L, ArgMismatch{index, NameFn<R>()});
        }
        return R();
    }
}

}  // namespace detail

// Calls the Lua function held by `fn` with the arguments converted by the usual rules, through
// the traceback handler, on the main thread only:
//   push the handler (index h); push the function and the arguments; lua_pcall with h;
//   read the first result at h+1; set the top back to h-1.
// A Lua error is logged with its traceback and the result type's default is returned. An empty
// `fn` (an unset callback) is skipped and gives the default too.
template <class R = void, class... A>
R Call(const Ref& fn, const A&... args) {
    detail::Anchor* anchor = fn.Anchor();
    if (!anchor || !anchor->Enter("Lua callback")) return R();
    lua_State* L = anchor->L();
    detail::StackGuard guard(L);
    int handler = detail::PushTraceback(L);
    try {
        fn.Push(L);
        (Push(L, args), ...);
    } catch (const std::exception& e) {
        lua_settop(L, handler - 1);
        detail::LogRefused("Lua callback", e.what());
        return R();
    }
    constexpr int results = std::is_void_v<R> ? 0 : 1;
    if (lua_pcall(L, static_cast<int>(sizeof...(A)), results, handler) != LUA_OK) {
        detail::LogLuaError(L, "callback");
        lua_settop(L, handler - 1);
        guard.Expect(0);
        return R();
    }
    if constexpr (std::is_void_v<R>) {
        lua_settop(L, handler - 1);
        guard.Expect(0);
    } else {
        R result = detail::ReadResult<R>(L, handler + 1);
        lua_settop(L, handler - 1);
        guard.Expect(0);
        return result;
    }
}

}  // namespace lua
