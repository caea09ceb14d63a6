#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetArchive.h"
#include "engine/task/Task.h"
#include "host/res/XFat.h"

namespace host {

// Owns the open archives of the index's packs: one load record per pack, archives opened on
// demand with their dependencies, loads counted while they read, and release passes by
// retention class. Archives close keeping the assets loaded from them. One instance, main
// thread only; its tasks run on the task host.
class AssetBundleManager {
  public:
    // The load record of one pack.
    class AssetBundleInfo {
      public:
        explicit AssetBundleInfo(std::shared_ptr<const XFat::Pack> p) : pack(std::move(p)) {}

        std::shared_ptr<const XFat::Pack> pack;
        engine::AssetArchive::Ptr bundle;  // the archive once opened
        bool isDone = false;               // the archive is open
        bool isLoading = false;            // an open is under way
        int refCount = 0;                  // loads reading from the archive now
        std::set<std::string> depended;    // packs opened with this one as a dependency

        int Ref() const { return refCount; }
        // The time arguments take no part in any decision.
        void IncRef(float /*time*/) { ++refCount; }
        void DecRef() { --refCount; }
        bool Unused(float /*time*/) const { return refCount <= 0; }
        void ResetRef() { refCount = 0; }
        void AddDepended(const std::string& bundleName) { depended.insert(bundleName); }
        void RemoveDepended(const std::string& bundleName) { depended.erase(bundleName); }
        int DependedCount() const { return static_cast<int>(depended.size()); }
        // The archive's file: "{0}.{1}" in the Streaming or Data folder; empty elsewhere.
        std::string url() const;
    };
    using InfoPtr = std::shared_ptr<AssetBundleInfo>;
    using AssetCallback = std::function<void(engine::AssetPtr)>;

    static constexpr std::string_view assetBasePath = "assets/resources";
    // Where downloaded archives are (<data>/bundle), and packaged ones (<app>/packaged/bundle,
    // with "/" separators). Read from the app's folders on each use.
    static std::string dataBasePath();
    static std::string streamBasePath();

    static AssetBundleManager& Instance();

    // Closes every open archive and makes a fresh record for each pack of the loaded index.
    void Initialize();
    InfoPtr GetAssetBundleInfo(std::string_view bundleName) const;
    // Loads the member of a fast-index record at Bundle; `callback` gets the asset, or none when
    // the archive lacks it. A failed open ends without a call.
    engine::TaskHandle LoadAsset(XFat::AssetInfo info, AssetCallback callback);
    engine::Task DoLoadAsset(XFat::AssetInfo info, AssetCallback callback);
    // Opens the scene's pack and loads the scene by name, replacing the active one.
    engine::TaskHandle LoadScene(std::shared_ptr<const XFat::Scene> info);
    // A release pass for class None.
    void Update();
    // A release pass for class InScene.
    void ReleaseSceneCachedBundleOnSceneSwitch();

  private:
    AssetBundleManager() = default;

    void ReleaseBundle(XFat::CacheType cacheType);
    engine::Task LoadAssetBundle(InfoPtr bundleInfo, bool loadDependence);
    engine::Task LoadDependencies(std::shared_ptr<const XFat::Pack> pack);
    engine::Task DoLoadScene(std::shared_ptr<const XFat::Scene> info);
    // The record of the pack, or none with an error: a load names a pack the index lacks.
    InfoPtr _RecordFor(std::string_view bundleName, std::string_view what) const;

    std::map<std::string, InfoPtr, std::less<>> _bundles;
    std::vector<InfoPtr> _bundleInfos;
};

}  // namespace host
