/*
 * Opens pack archives on demand, reads assets and scenes from them, and closes idle ones in
 * release passes. LoadAsset and LoadScene start tasks on the task host; these find the pack's
 * record, have LoadAssetBundle open the archive and its dependencies, and hold a reference while
 * they read. The records carry the shared state: isLoading makes concurrent loads wait for each
 * other, isDone tells whether an open succeeded, and refCount and depended tell ReleaseBundle what
 * must stay open.
 */
#include "host/res/AssetBundleManager.h"

#include <algorithm>

#include "engine/asset/Resources.h"
#include "engine/asset/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "host/boot/Coroutines.h"
#include "host/res/EnumNames.h"

namespace host {

namespace {

std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

std::string AssetBundleManager::dataBasePath() {
    return (engine::Application::PersistentDataPath() / XFat::bundleFolder).string();
}

std::string AssetBundleManager::streamBasePath() {
    return Slashed((engine::Application::PackagedPath() / XFat::bundleFolder).string());
}

// A pack in neither folder gives an empty path.
std::string AssetBundleManager::AssetBundleInfo::url() const {
    switch (pack->location) {
        case XFat::Location::Streaming:
            return Slashed(
                (std::filesystem::path(streamBasePath()) / XFat::StoredName(*pack)).string());
        case XFat::Location::Data:
            return (std::filesystem::path(dataBasePath()) / XFat::StoredName(*pack)).string();
        default:
            return {};
    }
}

AssetBundleManager& AssetBundleManager::Instance() {
    static AssetBundleManager instance;
    return instance;
}

// Archives are closed before the records are dropped, as the records hold the handles to them. The
// map serves lookup by name and the vector serves the release passes; both point to the same
// records.
void AssetBundleManager::Initialize() {
    for (const InfoPtr& record : _bundleInfos) {
        if (record->bundle) record->bundle->Unload();
    }
    _bundles.clear();
    _bundleInfos.clear();
    for (const auto& pack : XFat::Instance().GetPacks()) {
        auto record = std::make_shared<AssetBundleInfo>(pack);
        _bundles.emplace(pack->name, record);
        _bundleInfos.push_back(std::move(record));
    }
    engine::Resources::UnloadUnusedAssets();
}

AssetBundleManager::InfoPtr AssetBundleManager::GetAssetBundleInfo(
    std::string_view bundleName) const {
    auto it = _bundles.find(bundleName);
    return it == _bundles.end() ? nullptr : it->second;
}

AssetBundleManager::InfoPtr AssetBundleManager::_RecordFor(std::string_view bundleName,
                                                           std::string_view what) const {
    InfoPtr record = GetAssetBundleInfo(bundleName);
    if (!record) {
        engine::Log::Error("AssetBundleManager.{0} no bundle named {1} in the index", what,
                           bundleName);
    }
    return record;
}

// The arguments are moved into the task by value because it outlives this call.
engine::TaskHandle AssetBundleManager::LoadAsset(XFat::AssetInfo info, AssetCallback callback) {
    return Coroutines::Run(DoLoadAsset(std::move(info), std::move(callback)));
}

engine::Task AssetBundleManager::DoLoadAsset(XFat::AssetInfo info, AssetCallback callback) {
    InfoPtr r = _RecordFor(info.bundle, "LoadAsset");
    if (!r) co_return;
    if (!r->isDone) co_await LoadAssetBundle(r, true);
    // LoadAssetBundle returns no result; a failed open shows only as isDone still being false.
    if (!r->isDone) co_return;
    // The reference is held across the wait below, so a release pass in one of those frames finds
    // the record in use and leaves the archive open.
    r->IncRef(engine::Time::time());
    auto request = r->bundle->LoadAssetAsync(std::string(assetBasePath) + "/" + info.fullName);
    co_await engine::AsyncOperationPtr(request);
    // Given back before the callback, so the callback already sees the record without this load's
    // reference.
    r->DecRef();
    if (callback) callback(request->result());
}

engine::TaskHandle AssetBundleManager::LoadScene(std::shared_ptr<const XFat::Scene> info) {
    return Coroutines::Run(DoLoadScene(std::move(info)));
}

engine::Task AssetBundleManager::DoLoadScene(std::shared_ptr<const XFat::Scene> info) {
    InfoPtr r = _RecordFor(info->bundle, "LoadScene");
    if (!r) co_return;
    if (!r->isDone) co_await LoadAssetBundle(r, true);
    if (!r->isDone) co_return;
    // Held until the scene has loaded, for the same reason as in DoLoadAsset.
    r->IncRef(engine::Time::time());
    co_await engine::AsyncOperationPtr(engine::SceneLoader::LoadSceneAsync(info->name));
    r->DecRef();
}

engine::Task AssetBundleManager::LoadAssetBundle(InfoPtr bundleInfo, bool loadDependence) {
    // A second caller waits here for the first. It then returns if the archive is open, or makes
    // its own attempt if the first one failed.
    while (bundleInfo->isLoading)
        co_await engine::NextFrame{};
    if (bundleInfo->isDone) co_return;
    bundleInfo->isLoading = true;
    // Dependencies are opened with loadDependence false, so only the pack's direct list is
    // followed and a cycle between packs cannot recurse.
    if (loadDependence) co_await LoadDependencies(bundleInfo->pack);
    auto request = engine::AssetArchive::LoadFromFileAsync(bundleInfo->url());
    if (request) co_await engine::AsyncOperationPtr(request);
    const std::string& name = bundleInfo->pack->name;
    engine::AssetArchive::Ptr opened = request ? request->result() : nullptr;
    // Cleared in both cases: a record left loading would hold every later load forever.
    bundleInfo->isLoading = false;
    if (bundleInfo->isDone) {
        // Opened by another path meanwhile: keep that one.
        if (opened) opened->Unload();
    } else if (!request) {
        engine::Log::Error(
            "AssetBundleManager.LoadAssetBundle can't async load bundle: {0} reason: {1}", name,
            "NOT FOUND!");
    } else if (opened) {
        bundleInfo->bundle = std::move(opened);
        bundleInfo->isDone = true;
    } else {
        engine::Log::Error("AssetBundleManager.LoadAssetBundle can't async load bundle: {0}", name);
    }
}

engine::Task AssetBundleManager::LoadDependencies(std::shared_ptr<const XFat::Pack> pack) {
    for (std::string_view dependency : pack->dependencies) {
        InfoPtr r = GetAssetBundleInfo(dependency);
        // A dependency the index lacks is skipped without an error, and the pack itself is still
        // opened.
        if (!r) continue;
        // Started without waiting, so the dependencies open side by side. Run executes the first
        // step at once, so isLoading is already set when the loop below tests it.
        if (!r->isDone) Coroutines::Run(LoadAssetBundle(r, false));
        r->AddDepended(pack->name);
    }
    for (std::string_view dependency : pack->dependencies) {
        // The record is looked up again each frame because Initialize may replace it during the
        // wait. A failed open also clears isLoading, so it ends the wait as well.
        for (InfoPtr r = GetAssetBundleInfo(dependency); r && r->isLoading;
             r = GetAssetBundleInfo(dependency)) {
            co_await engine::NextFrame{};
        }
    }
}

void AssetBundleManager::Update() {
    ReleaseBundle(XFat::CacheType::None);
}

void AssetBundleManager::ReleaseSceneCachedBundleOnSceneSwitch() {
    ReleaseBundle(XFat::CacheType::InScene);
}

// An InScene pass takes idle packs of class InScene and of class None, and leaves other classes
// open. Records still being opened are not done yet and are skipped.
void AssetBundleManager::ReleaseBundle(XFat::CacheType cacheType) {
    auto eligible = [cacheType](const AssetBundleInfo& r) {
        return r.isDone && r.Unused(engine::Time::time()) &&
               (r.pack->cacheType == cacheType || r.pack->cacheType == XFat::CacheType::None);
    };
    // Names are withdrawn from all dependencies before anything is closed, so the result does not
    // depend on index order. If A depends on B and both are idle and of class None, A leaves B's
    // set here and the second loop can close both, even when B is listed first.
    for (const InfoPtr& r : _bundleInfos) {
        if (!eligible(*r)) continue;
        r->ResetRef();
        for (std::string_view dependency : r->pack->dependencies) {
            if (InfoPtr d = GetAssetBundleInfo(dependency)) d->RemoveDepended(r->pack->name);
        }
    }
    for (const InfoPtr& r : _bundleInfos) {
        // A dependency of a pack that was not eligible still has that pack's name in its set and
        // stays open.
        if (!eligible(*r) || r->DependedCount() != 0) continue;
        r->bundle->Unload();
        r->bundle = nullptr;
        // Clearing this makes the next load open the archive again.
        r->isDone = false;
        engine::Log::Info(
            "AssetManager.UnloadAssetBundle bundle:{0} unloaded ref:{1} cache type: {2}",
            r->pack->name, r->refCount, CacheTypeName(r->pack->cacheType));
    }
}

}  // namespace host
