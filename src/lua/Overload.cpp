/*
 * Picks the C++ function that serves a script call and turns its failures into Lua errors.
 * Dispatch takes the OverloadSet from its upvalue and invokes a lone uncapped overload directly,
 * or goes through Call to trim arguments and choose. A failure stores its message and comes back
 * as kRaise, which Dispatch raises once the inner frames have returned. Raw functions follow the
 * same path through RawDispatch and CallRaw.
 */
#include "lua/Overload.h"

#include <algorithm>

#include "lua/ApiDescription.h"
#include "lua/Box.h"
#include "lua/Registry.h"

namespace lua::detail {

namespace {

std::string ArgumentTypes(lua_State* L, int first, int nargs) {
    std::string out = "(";
    for (int i = 0; i < nargs; ++i) {
        if (i) out += ", ";
        out += DescribeValue(L, first + i);
    }
    return out + ")";
}

}  // namespace

int OverloadSet::Call(lua_State* L) const noexcept {
    // Drops surplus script arguments; a negative maxLuaArgs means no cap. With first 2 and a cap
    // of 2, slots up to 3 are kept.
    if (maxLuaArgs >= 0 && lua_gettop(L) > first - 1 + maxLuaArgs)
        lua_settop(L, first - 1 + maxLuaArgs);
    // A lone overload skips matching, so its own invoke can say exactly which argument or count
    // was wrong.
    if (list.size() == 1) return list.front().invoke(L, *this, list.front());
    int nargs = lua_gettop(L) - first + 1;
    for (const Overload& o : list) {
        // The first match in list order wins. The count is tested separately because match accepts
        // parameters beyond nargs.
        if (nargs >= o.minArgs && nargs <= o.maxArgs && o.match(L, first, nargs))
            return o.invoke(L, *this, o);
    }
    try {
        return NoMatchError(L, nargs);
    } catch (...) {
        return SetPending(name + ": no matching overload");
    }
}

std::string OverloadSet::Signature(const Overload& o, size_t from) const {
    std::string out = "(";
    for (size_t i = from; i < o.params.size(); ++i) {
        if (i > from) out += ", ";
        out += registry->Api().TypeName(o.params[i]);
    }
    return out + ")";
}

int OverloadSet::ArgCountError(lua_State* L, const Overload& o, int nargs) const {
    // Tested before the count: a method called with '.' may have an ordinary argument where the
    // object belongs.
    if (method && !ToBox(L, first))
        return SetPending(name + ": bad self (" + registry->Api().TypeName(o.params.front()) +
                          " expected, got " + DescribeValue(L, first) + "); call methods with ':'");
    // The object of a method call is no argument the script wrote, as "bad argument #n" counts.
    int self = method ? 1 : 0;
    int got = std::max(nargs - self, 0);
    // For a method with minArgs 2 and maxArgs 3, called with the object alone, this gives "1 to 2"
    // and `got` is 0.
    std::string count = o.minArgs == o.maxArgs ? std::to_string(o.maxArgs - self)
                                               : std::to_string(o.minArgs - self) + " to " +
                                                     std::to_string(o.maxArgs - self);
    return SetPending(name + ": expected " + count + " argument(s) " +
                      Signature(o, static_cast<size_t>(self)) + ", got " + std::to_string(got) +
                      " " + ArgumentTypes(L, first + self, got));
}

int OverloadSet::MismatchError(lua_State* L, const ArgMismatch& e) const {
    std::string what = DescribeMismatch(L, e, registry->Api());
    int position = e.index - first + 1;
    if (method && position == 1)
        return SetPending(name + ": bad self (" + what + "); call methods with ':'");
    if (method) --position;
    return SetPending(name + ": bad argument #" + std::to_string(position) + " (" + what + ")");
}

int OverloadSet::CurrentExceptionError(lua_State* L) const noexcept {
    try {
        // Rethrows the exception being handled, so this may only be called from a catch block.
        // ArgMismatch and Destroyed do not derive from std::exception and need their own handlers.
        throw;
    } catch (const ArgMismatch& e) {
        return MismatchError(L, e);
    } catch (const Destroyed& e) {
        return SetPending("attempt to use a destroyed " + e.typeName + " (" + name + ")");
    } catch (const std::exception& e) {
        return ExceptionError(e.what());
    } catch (...) {
        return ExceptionError("unknown C++ exception");
    }
}

int OverloadSet::ExceptionError(const char* what) const {
    return SetPending(name + ": " + what);
}

int OverloadSet::NoMatchError(lua_State* L, int nargs) const {
    std::string expected;
    for (const Overload& o : list) {
        if (!expected.empty()) expected += " | ";
        expected += Signature(o);
    }
    return SetPending(name + ": no overload takes " + ArgumentTypes(L, first, nargs) +
                      "; expected " + expected);
}

int Dispatch(lua_State* L) {
    // The upvalue is a bare pointer: the set must outlive the closure.
    const auto& set = *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    int n = set.list.size() == 1 && set.maxLuaArgs < 0
                ? set.list.front().invoke(L, set, set.list.front())
                : set.Call(L);
    return n == kRaise ? RaisePending(L) : n;
}

namespace {

// A frame of its own, so the caught exception is gone before RawDispatch raises the error.
int CallRaw(lua_State* L) noexcept {
    auto fn = reinterpret_cast<lua_CFunction>(lua_touserdata(L, lua_upvalueindex(1)));
    try {
        return fn(L);
    } catch (const std::exception& e) {
        return SetPending(e.what());
    } catch (...) {
        return SetPending("unknown C++ exception");
    }
}

}  // namespace

int RawDispatch(lua_State* L) {
    int n = CallRaw(L);
    return n == kRaise ? RaisePending(L) : n;
}

void PushRawFunction(lua_State* L, lua_CFunction f) {
    lua_pushlightuserdata(L, reinterpret_cast<void*>(f));
    lua_pushcclosure(L, RawDispatch, 1);
}

}  // namespace lua::detail
