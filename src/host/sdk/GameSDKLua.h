/*
 * Declares the function that adds GameSDK to a Lua state.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterGameSDK(lua::State& s);

}  // namespace host
