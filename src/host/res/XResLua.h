#pragma once

#include "lua/State.h"

namespace host {

// XRes for the scripts: Load(path, callback), Load(path, type, callback), LoadMulti(paths,
// callback), LoadScene(name, callback), LoadSceneSync(name), UnloadUnusedAssets(). A type is an
// asset kind's name ("TextAsset", "Engine.Sprite"; "GameObject" means a template).
void RegisterXRes(lua::State& s);

}  // namespace host
