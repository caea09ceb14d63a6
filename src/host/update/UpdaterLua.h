#pragma once

namespace lua {
class State;
}

namespace host {

// Script exports of Updater and Updater.UpdateStage.
void RegisterUpdater(lua::State& s);
void RegisterUpdaterUpdateStage(lua::State& s);

}  // namespace host
