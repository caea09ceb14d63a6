#pragma once

#include "lua/Ref.h"

namespace lua {

// A reference known to hold a Lua function (or nothing). Call it through lua::Call
// (lua/Call.h) or turn it into a typed callback (lua/Callback.h).
class Function : public Ref {
  public:
    Function() = default;
    Function(lua_State* L, int index) : Ref(L, index) {}
};

}  // namespace lua
