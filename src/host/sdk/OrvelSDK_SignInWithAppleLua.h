/*
 * Declares the function that adds OrvelSDK_SignInWithApple to a Lua state.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterOrvelSDK_SignInWithApple(lua::State& s);

}  // namespace host
