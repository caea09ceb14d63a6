#pragma once

#include <string>
#include <vector>

#include <lua.hpp>

#include "lua/Error.h"

namespace lua::detail {

struct OverloadSet;

// One C++ callable behind a Lua-visible member.
struct Overload {
    // Whether the Lua values at first..first+nargs-1 convert to the parameters.
    bool (*match)(lua_State* L, int first, int nargs);
    // Converts, calls, pushes the results; returns their count, or kRaise with the message
    // pending. Never throws and never raises: every C++ object it makes is gone when it returns.
    int (*invoke)(lua_State* L, const OverloadSet& set, const Overload& self) noexcept;
    void* fn;
    int minArgs;
    int maxArgs;
    std::vector<TypeNameFn> params;
};

// The overloads of one member. The Lua closure of the member holds a pointer to it.
struct OverloadSet {
    std::string name;  // "Class.Member"
    int first = 1;     // Lua index of the first parameter (2 for constructors: 1 is the class)
    bool method = false;
    int maxLuaArgs = -1;  // >= 0: extra Lua arguments are dropped (unary metamethods)
    const Registry* registry = nullptr;
    std::vector<Overload> list;

    // Chooses by argument count, then by the Lua types, and runs the chosen overload.
    int Call(lua_State* L) const noexcept;

    // Call from a catch handler: turns the exception in flight into the pending message.
    int CurrentExceptionError(lua_State* L) const noexcept;
    int ArgCountError(lua_State* L, const Overload& o, int nargs) const;
    int MismatchError(lua_State* L, const ArgMismatch& e) const;
    int ExceptionError(const char* what) const;
    int NoMatchError(lua_State* L, int nargs) const;
    // The parameter types from `from` on.
    std::string Signature(const Overload& o, size_t from = 0) const;
};

// The lua_CFunction of every bound member (upvalue 1: its OverloadSet). The C++ work happens
// in OverloadSet::Call; this frame holds only trivially destructible locals, so raising the
// pending error from here skips no destructor.
int Dispatch(lua_State* L);

// The lua_CFunction around a raw function (upvalue 1: the function). A C++ exception the raw
// function throws becomes a Lua error here instead of unwinding through Lua's C frames.
int RawDispatch(lua_State* L);
void PushRawFunction(lua_State* L, lua_CFunction f);

}  // namespace lua::detail
