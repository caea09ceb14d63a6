/*
 * Declares the function that registers the ReferGameObjects class with a Lua state.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterReferGameObjects(lua::State& s);

}  // namespace host
