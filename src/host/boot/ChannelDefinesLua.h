/*
 * Declares the Lua registration; State is only forward-declared, which a reference allows.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterChannelDefines(lua::State& s);

}  // namespace host
