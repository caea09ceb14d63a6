/*
 * Forwards scene queries and load requests to the current engine's world, so it keeps no state and
 * needs a live Engine.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"

namespace engine {

Scene& SceneManager::GetActiveScene() {
    return Engine::Current().world().activeScene();
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    return Engine::Current().world().keptScene();
}

AsyncOperationPtr SceneManager::LoadScene(std::string name, SceneBuilder build) {
    return Engine::Current().world().QueueSceneLoad(std::move(name), std::move(build));
}

}  // namespace engine
