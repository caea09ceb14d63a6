/*
 * Declares the function that adds InterstitialAd to a Lua state.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterInterstitialAd(lua::State& s);

}  // namespace host
