#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/TaskHandle.h"

namespace host {

// The loading facade: assets by path (lower-cased, without extension) from the built-in
// resources or, for pack members, through AssetBundleManager; scenes natively or from their
// pack. Every failure is logged; every asynchronous load with a non-empty path calls back once,
// with none when nothing could be loaded. Stateless; main thread only; tasks run on the task
// host. A callback that is empty is skipped.
class XRes {
  public:
    using Type = engine::AssetType;
    using Callback = std::function<void(engine::AssetPtr)>;
    using ParamCallback = std::function<void(engine::AssetPtr, int)>;
    using MultiCallback = std::function<void(std::vector<engine::AssetPtr>)>;

    // XFat::Initialize, then AssetBundleManager::Initialize.
    static void Initialize(bool useExternalFolder);

    // Built-in resources only; pack members cannot load synchronously.
    static engine::AssetPtr LoadSync(std::string_view path, const Type& type);
    template <class T>
    static std::shared_ptr<T> LoadSync(std::string_view path) {
        return engine::AssetCast<T>(LoadSync(path, T::StaticType()));
    }

    static engine::TaskHandle Load(std::string path, const Type& type, Callback callback);
    template <class T>
    static engine::TaskHandle Load(std::string path,
                                   std::function<void(std::shared_ptr<T>)> callback) {
        return Load(std::move(path), T::StaticType(), [callback](engine::AssetPtr asset) {
            if (callback) callback(engine::AssetCast<T>(asset));
        });
    }
    static engine::TaskHandle Load(std::string path, const Type& type, ParamCallback callback,
                                   int param);
    // One load per path, side by side; `callback` gets the objects in the order of `paths`.
    // An empty path is a failed slot (none).
    static engine::TaskHandle LoadMulti(std::vector<std::string> paths, MultiCallback callback);

    // A scene that the index does not list, synchronously (replaced at the end of the frame).
    static void LoadSceneSync(const std::string& name);
    // `callback` gets whether the new active scene's name, lower-cased, equals `name`.
    static engine::TaskHandle LoadScene(std::string name, std::function<void(bool)> callback);
    static engine::AsyncOperationPtr UnloadUnusedAssets();
    // A release pass for class None.
    static void Update();
};

}  // namespace host
