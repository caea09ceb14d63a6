#pragma once

#include <memory>
#include <string>

#include "engine/asset/AssetOperation.h"

namespace engine {

class SceneDocument;

// Scene loading by name: the document is a built-in scene ("<name>.scene" below the built-in
// folder) or a scene document of an open archive; loading it replaces the active scene through
// SceneManager (objects kept with DontDestroyOnLoad stay) with a scene named `name` holding the
// document's root objects. A name found nowhere, or a document that does not load, is logged
// and leaves the active scene as it is.
class SceneLoader {
  public:
    using LoadOperation = ResultOperation<SceneDocument>;

    // Reads the document now; the replacement happens at the end of the frame. False (logged)
    // when there is no loadable scene of that name.
    static bool LoadScene(const std::string& name);
    // Reads the document on a worker, then replaces the scene at the end of that frame. The
    // operation is done once the new scene is active (result: its document), or at once with
    // none when the scene cannot be loaded.
    static std::shared_ptr<LoadOperation> LoadSceneAsync(const std::string& name);
};

}  // namespace engine
