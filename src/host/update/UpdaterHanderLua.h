#pragma once

namespace lua {
class State;
}

namespace host {

// Script exports of UpdaterHander and UpdaterHander.ConfirmResult.
void RegisterUpdaterHander(lua::State& s);
void RegisterUpdaterHanderConfirmResult(lua::State& s);

}  // namespace host
