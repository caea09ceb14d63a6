/*
 * Loads scenes by name in three steps: locate the document, read it, then hand the replacement to
 * SceneManager. The blocking and asynchronous loads share the first and last steps and differ in
 * where the read runs. The active scene is touched only once a document is in hand, so a failure
 * before that leaves it alone.
 */
#include "engine/asset/SceneLoader.h"

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/asset/AssetArchive.h"
#include "engine/asset/Resources.h"
#include "engine/asset/SceneDocument.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

using DocumentPtr = std::shared_ptr<SceneDocument>;

// Where the document of a scene is, read by `read` (blocking; any thread).
using DocumentSource = std::function<DocumentPtr()>;

DocumentPtr AsDocument(const AssetPtr& asset) {
    return AssetCast<SceneDocument>(asset);
}

// Only locates the document; the returned function does the reading, so it can run on a worker.
// Built-in scenes come before archives, and the first archive with the name wins.
std::optional<DocumentSource> FindDocument(const std::string& name) {
    if (auto file = Resources::FindScene(name)) {
        // LoadFile takes paths relative to the built-in folder and refuses absolute ones.
        std::string relative =
            file->lexically_relative(Application::BuiltinPath()).generic_string();
        return [relative] { return AsDocument(Resources::LoadFile(relative)); };
    }
    for (const AssetArchive::Ptr& archive : AssetArchive::OpenArchives()) {
        if (auto member = archive->ScenePath(name)) {
            // Captures copies, since the function runs after this loop has ended.
            return [archive, member = *member] { return AsDocument(archive->LoadAsset(member)); };
        }
    }
    return std::nullopt;
}

void Replace(const std::string& name, DocumentPtr document,
             std::shared_ptr<SceneLoader::LoadOperation> operation) {
    // The callback holds the document until SceneManager runs it. The objects are made before the
    // operation finishes, so whoever waits on it finds them there. `operation` is null for the
    // blocking load.
    SceneManager::LoadScene(name, [document, operation](Scene&) {
        document->Instantiate();
        if (operation) operation->Finish(document);
    });
}

void LogNotFound(const std::string& name) {
    Log::Error(
        "Scene '{0}' couldn't be loaded: it is neither a built-in scene nor in an open "
        "archive",
        name);
}

void LogUnreadable(const std::string& name) {
    Log::Error("Scene '{0}' couldn't be loaded: its document does not load", name);
}

}  // namespace

bool SceneLoader::LoadScene(const std::string& name) {
    std::optional<DocumentSource> source = FindDocument(name);
    if (!source) {
        LogNotFound(name);
        return false;
    }
    // Reads on the calling thread, which waits for it.
    DocumentPtr document = (*source)();
    if (!document) {
        LogUnreadable(name);
        return false;
    }
    Replace(name, std::move(document), nullptr);
    return true;
}

std::shared_ptr<SceneLoader::LoadOperation> SceneLoader::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<LoadOperation>();
    // The search itself still runs on the calling thread; only reading and decoding move to the
    // worker.
    std::optional<DocumentSource> source = FindDocument(name);
    if (!source) {
        LogNotFound(name);
        operation->Finish(nullptr);
        return operation;
    }
    // The worker's own operation isn't returned: it ends with the read, while the caller's must
    // stay open until the scene is replaced.
    RunOnWorker<SceneDocument>("Scene " + name, *source, [name, operation](DocumentPtr document) {
        if (!document) {
            LogUnreadable(name);
            operation->Finish(nullptr);
            return;
        }
        Replace(name, std::move(document), operation);
    });
    return operation;
}

}  // namespace engine
