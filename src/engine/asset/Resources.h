#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetOperation.h"
#include "engine/task/AsyncOperation.h"

namespace engine {

// The built-in resources: the files of Application::BuiltinPath(), addressed by their path
// without extension ("ui/logo" finds "ui/logo.png"), case as written. A typed load takes the
// first file (in name order) under that path whose asset is of the type. Paths that are absolute
// or step to a parent folder find nothing.
class Resources {
  public:
    using LoadOperation = ResultOperation<Asset>;

    static AssetPtr Load(std::string_view path, const AssetType& type = Asset::StaticType());
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, T::StaticType()));
    }
    // Reads and decodes on a worker; finishes with none when nothing of the type is there.
    static std::shared_ptr<LoadOperation> LoadAsync(std::string path,
                                                    const AssetType& type = Asset::StaticType());
    // Drops every loaded asset (built-in or from archives) that nothing else holds. Done when
    // the call returns; the operation is for waiting tasks.
    static AsyncOperationPtr UnloadUnusedAssets();

    // The built-in file at `file`, a path with its extension; none when it is not there.
    static AssetPtr LoadFile(std::string_view file) { return LoadFileAt(file, 0); }
    // The built-in scene document of that name ("<name>.scene" anywhere below the folder).
    static std::optional<std::filesystem::path> FindScene(std::string_view sceneName);

  private:
    friend class AssetResolver;
    static AssetPtr LoadFileAt(std::string_view file, int depth);
};

}  // namespace engine
