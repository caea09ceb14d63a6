#pragma once

#include "lua/State.h"

namespace host {

// CameraShake for the scripts: Shake, Stop, isShaking.
void RegisterCameraShake(lua::State& s);

}  // namespace host
