#pragma once

#include "lua/State.h"

namespace host {

// AudioManager for the scripts: the static RegisterConfig, Play (by define or id, with an
// optional callback that is accepted and never called), Stop, SetVolumeLevel, GetVolumeLevel
// and Mute; Instance (read-only) and its objectContainer. RegisterConfig of a taken id or
// define raises a Lua error.
void RegisterAudioManager(lua::State& s);

}  // namespace host
