/*
 * Sends each asset request where the index says its key lives: a key the index lacks or places in
 * Resource goes to engine::Resources, one placed in Bundle goes to AssetBundleManager. The
 * asynchronous calls start a coroutine through Coroutines::Run and hand back its handle. LoadMulti
 * is built on single loads that fill two shared vectors, which one further task watches until
 * every slot is done. Scenes take a similar route through the index's scene entries.
 */
#include "host/res/XRes.h"

#include <optional>

#include "engine/asset/Resources.h"
#include "engine/asset/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "host/boot/Coroutines.h"
#include "host/res/AssetBundleManager.h"
#include "host/res/EnumNames.h"
#include "host/res/XFat.h"
#include "host/util/Utf8.h"

namespace host {

namespace {

using engine::AssetPtr;
using engine::Log;

void LogNotFound(const std::string& key, const std::optional<XFat::AssetInfo>& info) {
    if (info) {
        Log::Error("[XRes] Can't find {0} in Location({1})", key, LocationName(info->location));
    } else {
        Log::Error("[XRes] Can't find {0} in Resources", key);
    }
}

// An unindexed key counts as a built-in resource. A false result therefore proves that `info`
// holds a value, and both callers rely on this when they read `info->location` in their else
// branch.
bool FromResources(const std::optional<XFat::AssetInfo>& info) {
    return !info || info->location == XFat::Location::Resource;
}

// A pack member is loaded by its name whatever type was asked for; what it holds of that type
// is handed on where it has one (a PNG's sprite, an atlas's first sprite), the member itself
// otherwise.
AssetPtr AsRequested(AssetPtr member, const XRes::Type& type) {
    if (!member) return member;
    AssetPtr typed = member->As(type);
    return typed ? typed : member;
}

// The path is held by value because the coroutine outlives the call that made it. A location other
// than Resource or Bundle matches neither branch, leaves `result` null and ends like a failed
// load: logged first, then called back with null.
engine::Task LoadTask(std::string path, const XRes::Type* type, XRes::Callback callback) {
    if (path.empty()) {
        Log::Error("[XRes.Load] sent empty/null path!");
        co_return;
    }
    // One lower-cased key serves the index, the built-in resources and the log, so "UI/Icon" is
    // looked up as "ui/icon".
    std::string key = Utf8::Lower(path);
    std::optional<XFat::AssetInfo> info = XFat::Instance().Find(key);
    AssetPtr result;
    if (FromResources(info)) {
        auto request = engine::Resources::LoadAsync(key, *type);
        // The request keeps its own variable because its result is read after the wait; the await
        // needs only the base pointer.
        co_await engine::AsyncOperationPtr(request);
        result = request->result();
    } else if (info->location == XFat::Location::Bundle) {
        // Run as a sub-task: its first step at once, and this task goes on in the step it ends.
        // The callback and the task are named: g++ 12 destroys some temporaries of a co_await
        // expression twice.
        auto stored = std::make_shared<AssetPtr>();
        // Task and callback share ownership of the cell, so the write is valid whichever of them
        // is destroyed first. If the callback never runs, the cell stays null and AsRequested
        // passes that null on.
        AssetBundleManager::AssetCallback keep = [stored](AssetPtr asset) {
            *stored = std::move(asset);
        };
        engine::Task load = AssetBundleManager::Instance().DoLoadAsset(*info, std::move(keep));
        co_await load;
        result = AsRequested(std::move(*stored), *type);
    }
    if (!result) LogNotFound(key, info);
    if (callback) callback(result);
}

engine::Task WaitAll(std::shared_ptr<std::vector<AssetPtr>> results,
                     std::shared_ptr<std::vector<bool>> loadDone, XRes::MultiCallback callback) {
    // `i` only moves forward, past finished slots, and the task sleeps a frame at the first
    // unfinished one. With three loads where slot 2 ends first, it waits at 0; once 0 and 1 are
    // done it runs through to 3 and calls back in that same step. With no paths, 0 equals the size
    // and the callback gets an empty vector at once.
    for (size_t i = 0;;) {
        if (i == loadDone->size()) {
            if (callback) callback(*results);
            co_return;
        }
        if ((*loadDone)[i])
            ++i;
        else
            co_await engine::NextFrame{};
    }
}

// False also when the pack is not found; such a scene goes on to AssetBundleManager.
bool PackAtResource(const XFat::Scene& scene) {
    auto pack = XFat::Instance().GetPack(scene.bundle);
    return pack && pack->NoBundle();
}

engine::Task LoadSceneTask(std::string name, std::function<void(bool)> callback) {
    Log::Info("XRes.LoadScene loading: {0}", name);
    auto scene = XFat::Instance().GetScene(name);
    if (scene) {
        Log::Info("XRes.LoadScene bundle loading: {0}", name);
        if (PackAtResource(*scene)) {
            Log::Error("XRes.LoadScene can't load bundled scene {0} in resource!", name);
        } else {
            co_await AssetBundleManager::Instance().LoadScene(scene);
        }
    } else {
        Log::Info("XRes.LoadScene native loading: {0}", name);
        co_await engine::AsyncOperationPtr(engine::SceneLoader::LoadSceneAsync(name));
    }
    // All branches arrive here, a refused pack included, so the callback's answer comes from the
    // scene that is active now and not from the load itself.
    std::string active = Utf8::Lower(engine::SceneManager::GetActiveScene().name());
    Log::Info("XRes.LoadScene {0} loaded", active);
    if (callback) callback(active == name);
}

}  // namespace

void XRes::Initialize(bool useExternalFolder) {
    XFat::Instance().Initialize(useExternalFolder);
    AssetBundleManager::Instance().Initialize();
}

AssetPtr XRes::LoadSync(std::string_view path, const Type& type) {
    Log::Info("[XRes] SyncLoading: ({0} : {1})", path, type.fullName);
    if (path.empty()) {
        Log::Error("[XRes.LoadSync] sent empty/null path!");
        return nullptr;
    }
    std::string key = Utf8::Lower(path);
    std::optional<XFat::AssetInfo> info = XFat::Instance().Find(key);
    AssetPtr object;
    if (FromResources(info)) {
        object = engine::Resources::Load(key, type);
    } else if (info->location == XFat::Location::Bundle) {
        // `object` stays null, so the not-found message follows this one and the caller gets null.
        Log::Error("[XRes] can't load bundle in sync load {0}", key);
    }
    if (object) {
        Log::Info("[XRes] ({0} : {1}) Loaded.", key, type.fullName);
        return object;
    }
    LogNotFound(key, info);
    return nullptr;
}

// The task stores the address of `type`, not a copy, so the descriptor must outlive the load.
engine::TaskHandle XRes::Load(std::string path, const Type& type, Callback callback) {
    return Coroutines::Run(LoadTask(std::move(path), &type, std::move(callback)));
}

engine::TaskHandle XRes::Load(std::string path, const Type& type, ParamCallback callback,
                              int param) {
    // This wrapper is never empty, so LoadTask always sees a callback to run; the test for an
    // empty one has to be made inside it.
    return Load(std::move(path), type, [callback, param](AssetPtr asset) {
        if (callback) callback(std::move(asset), param);
    });
}

engine::TaskHandle XRes::LoadMulti(std::vector<std::string> paths, MultiCallback callback) {
    // Both vectors get their full size before the first load starts, so a load may finish in any
    // order, or at once, and still find its slot. For the paths "a", "", "b", slots 0 and 2 are
    // filled by their callbacks, slot 1 is marked by the loop, and the result is a, null, b.
    auto results = std::make_shared<std::vector<AssetPtr>>(paths.size());
    auto loadDone = std::make_shared<std::vector<bool>>(paths.size(), false);
    for (size_t i = 0; i < paths.size(); ++i) {
        auto slot = [results, loadDone](AssetPtr asset, int index) {
            (*results)[static_cast<size_t>(index)] = std::move(asset);
            (*loadDone)[static_cast<size_t>(index)] = true;
        };
        Load(paths[i], engine::Asset::StaticType(), slot, static_cast<int>(i));
        // An empty path never calls back: its slot fails at once, so the wait still ends.
        if (paths[i].empty()) (*loadDone)[i] = true;
    }
    return Coroutines::Run(WaitAll(results, loadDone, std::move(callback)));
}

void XRes::LoadSceneSync(const std::string& name) {
    Log::Info("XRes.LoadSceneSync loading: {0}", name);
    // Runs before the lookup, so the release happens even when the scene is then refused.
    AssetBundleManager::Instance().ReleaseSceneCachedBundleOnSceneSwitch();
    auto scene = XFat::Instance().GetScene(name);
    if (!scene) {
        engine::SceneLoader::LoadScene(name);
    } else if (PackAtResource(*scene)) {
        Log::Error("XRes.LoadSceneSync can't load bundled scene {0} in resource!", name);
    } else {
        Log::Error("[XRes] can't load scene in sync load {0}", name);
    }
}

engine::TaskHandle XRes::LoadScene(std::string name, std::function<void(bool)> callback) {
    AssetBundleManager::Instance().ReleaseSceneCachedBundleOnSceneSwitch();
    return Coroutines::Run(LoadSceneTask(std::move(name), std::move(callback)));
}

engine::AsyncOperationPtr XRes::UnloadUnusedAssets() {
    return engine::Resources::UnloadUnusedAssets();
}

void XRes::Update() {
    AssetBundleManager::Instance().Update();
}

}  // namespace host
