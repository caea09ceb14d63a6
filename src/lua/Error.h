#pragma once

#include <stdexcept>
#include <string>

#include <lua.hpp>

namespace lua {

class ApiDescription;
class Registry;

// Thrown by host code inside a bound or raw function to raise a Lua error with this message.
//
// Failures reach a script one way only: C++ code throws, a noexcept frame of the binding layer
// stores the message (SetPending), and the outermost lua_CFunction raises it (RaisePending)
// once every frame that owned a C++ object has returned. lua_error is a longjmp: it would skip
// the destructors of live objects, so nothing else calls it or luaL_error. Lua's own argument
// checks (luaL_check*) may open a raw function, before any C++ object exists.
class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace detail {

// Returned by the C++ side of a binding when it has stored an error message to raise.
inline constexpr int kRaise = -1;

// Names the Lua type a conversion expected; resolved only when a message is built.
using TypeNameFn = std::string (*)(const Registry&);

// A Lua value at `index` did not convert to the expected type.
struct ArgMismatch {
    int index;
    TypeNameFn expected;
    // For a number that the C++ integer type cannot take, what was wrong with it ("number out
    // of range for int32: 3000000000"); empty when the value had the wrong type.
    std::string problem = {};
};

// Throws the ArgMismatch for a value at `index` that did not give an integer of the C++ type
// named `integerType` ("int32"): a number carries its problem, anything else only its type.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowNotInteger(lua_State* L, int index,
                                                            TypeNameFn expected,
                                                            const char* integerType);

// Throws the ArgMismatch for an integer at `index` that is none of the values of the enum
// named by `expected`.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowNotEnumValue(lua_State* L, int index,
                                                              TypeNameFn expected);

// What was wrong with the value, for "bad argument" messages: "string expected, got table", or
// the mismatch's own problem.
std::string DescribeMismatch(lua_State* L, const ArgMismatch& e, const ApiDescription& api);

// The object behind a handle is gone.
struct Destroyed {
    std::string typeName;
};

// The message waiting to be raised. It lives outside every binding frame, so the frame that
// raises it owns no C++ object that longjmp could skip.
std::string& PendingError();

// Stores the message and returns kRaise. Build the message in a statement of its own, ended
// before RaisePending, so its temporaries are gone when the error jumps.
int SetPending(std::string message);

// Raises the pending message as a Lua error, prefixed with the calling script position as
// luaL_error prefixes it. The only caller of lua_error: call it from the outermost
// lua_CFunction frame, with only trivially destructible locals alive.
int RaisePending(lua_State* L);

// The Lua type name of the value at index, with the registered class name for our objects.
std::string DescribeValue(lua_State* L, int index);

}  // namespace detail
}  // namespace lua
