#include "lua/Call.h"

#include "engine/core/Log.h"

namespace lua::detail {

void LogRefused(std::string_view what, const char* reason) {
    engine::Log::Error("{0} not called: {1}", what, reason);
}

void LogBadResult(lua_State* L, const ArgMismatch& e) {
    engine::Log::Error("Lua callback returned a bad result ({0}); using the default",
                       DescribeMismatch(L, e, State::From(L).Api()));
}

}  // namespace lua::detail
