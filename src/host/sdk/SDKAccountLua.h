/*
 * Declares the function that adds SDKAccount to a Lua state.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterSDKAccount(lua::State& s);

}  // namespace host
