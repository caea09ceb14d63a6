/*
 * Declares the call that binds UILocalize to a Lua state.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterUILocalize(lua::State& s);

}  // namespace host
