/*
 * Declares the function that binds GamePrefs into a Lua state.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterGamePrefs(lua::State& s);

}  // namespace host
