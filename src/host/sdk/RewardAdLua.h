/*
 * Declares the function that adds RewardAd to a Lua state.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterRewardAd(lua::State& s);

}  // namespace host
