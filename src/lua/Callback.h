#pragma once

#include <functional>
#include <string>
#include <utility>

#include "lua/Call.h"
#include "lua/Convert.h"
#include "lua/Function.h"

namespace lua {

// A Lua function as a C++ callable of a fixed shape. Where a bound function takes a
// std::function<R(A...)>, a Lua function becomes one of these (nil gives an empty
// std::function). Calls follow lua::Call: main thread only, errors logged, default on failure.
template <class Sig>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
  public:
    explicit Callback(Function fn) : fn_(std::move(fn)) {}
    R operator()(A... args) const { return Call<R>(fn_, args...); }
    const Function& LuaFunction() const { return fn_; }

  private:
    Function fn_;
};

template <class R, class... A>
struct Convert<std::function<R(A...)>> {
    using Fn = std::function<R(A...)>;
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_isfunction(L, i); }
    static Fn Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        if (!lua_isfunction(L, i)) throw detail::ArgMismatch{i, &Name};
        return Callback<R(A...)>(Function(L, i));
    }
    // A callback made from a Lua function goes back as that function. A C++ callable cannot
    // cross into Lua.
    static void Push(lua_State* L, const Fn& fn) {
        if (!fn) {
            lua_pushnil(L);
            return;
        }
        const auto* callback = fn.template target<Callback<R(A...)>>();
        if (!callback) throw Error("a host callable cannot be passed to Lua");
        callback->LuaFunction().Push(L);
    }
    static std::string Name(const Registry& r) {
        std::string out = "fun(";
        int n = 0;
        ((out +=
          (n ? ", p" : "p") + std::to_string(n + 1) + ": " + Convert<std::decay_t<A>>::Name(r),
          ++n),
         ...);
        out += ")";
        if constexpr (!std::is_void_v<R>) out += ": " + Convert<std::decay_t<R>>::Name(r);
        return out;
    }
};

}  // namespace lua
