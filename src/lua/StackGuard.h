#pragma once

#include <cassert>

#include <lua.hpp>

namespace lua::detail {

// Debug builds check that a binding call or a callback leaves the stack where it found it
// (plus the results it returns).
#ifndef NDEBUG
class StackGuard {
  public:
    explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
    void Expect(int pushed) const {
        assert(lua_gettop(L_) == top_ + pushed && "Lua stack out of balance");
    }

  private:
    lua_State* L_;
    int top_;
};
#else
class StackGuard {
  public:
    explicit StackGuard(lua_State*) {}
    void Expect(int) const {}
};
#endif

}  // namespace lua::detail
