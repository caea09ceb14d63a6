/*
 * Logs two failures of lua::Call that raise no Lua error: an argument that cannot be pushed and a
 * result of the wrong type.
 */
#include "lua/Call.h"

#include "engine/core/Log.h"

namespace lua::detail {

void LogRefused(std::string_view what, const char* reason) {
    engine::Log::Error("{0} not called: {1}", what, reason);
}

void LogBadResult(lua_State* L, int index, const std::string& expected) {
    engine::Log::Error("Lua callback returned {0} where {1} was expected; using the default",
                       DescribeValue(L, index), expected);
}

}  // namespace lua::detail
