#pragma once

#include "lua/State.h"

namespace host {

// Engine classes of the resource system for the engine list: Engine.Asset (the base of loaded
// assets: name), Engine.TextAsset (text, bytes), Engine.Scene (a copy of the scene's name,
// handle and rootCount) and Engine.SceneManager (GetActiveScene, LoadScene). Assets cross as
// shared records.
void RegisterEngineAsset(lua::State& s);
void RegisterEngineTextAsset(lua::State& s);
void RegisterEngineAudioClip(lua::State& s);
void RegisterEngineScene(lua::State& s);
void RegisterEngineSceneManager(lua::State& s);

}  // namespace host
