#pragma once

#include "lua/State.h"

namespace host {

// AudioConfig for the scripts: a constructor and the fields clip, loop and volume; and its
// enum AudioConfig.VolumeType.
void RegisterAudioConfig(lua::State& s);
void RegisterAudioConfigVolumeType(lua::State& s);

}  // namespace host
