#pragma once

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/task/AsyncOperation.h"

namespace engine {

// The scenes of the running engine: the active one, where new root objects go, and the one that
// holds objects kept with DontDestroyOnLoad.
class SceneManager {
  public:
    using SceneBuilder = std::function<void(Scene&)>;

    static Scene& GetActiveScene();
    static Scene& DontDestroyOnLoadScene();
    // Replaces the active scene at the end of the current frame: every root object not kept with
    // DontDestroyOnLoad is destroyed, a new active scene named `name` is made, and `build` fills
    // it. The returned operation completes once `build` has run.
    static AsyncOperationPtr LoadScene(std::string name, SceneBuilder build);
};

}  // namespace engine
