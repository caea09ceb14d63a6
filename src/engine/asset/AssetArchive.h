#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/asset/AssetOperation.h"
#include "engine/asset/ZipReader.h"
#include "engine/core/Mutex.h"

namespace engine {

// An open pack archive: a zip whose members sit under "assets/resources/" and whose scene
// documents (".scene" members) are loadable by their file name without extension. Opening and
// member loads run on the worker pool and complete through the main-thread queue. Unload closes
// the file and keeps the assets loaded from it valid.
class AssetArchive : public std::enable_shared_from_this<AssetArchive> {
  public:
    using Ptr = std::shared_ptr<AssetArchive>;
    using OpenOperation = ResultOperation<AssetArchive>;
    using LoadOperation = ResultOperation<Asset>;

    static constexpr std::string_view memberPrefix = "assets/resources/";

    ~AssetArchive();
    AssetArchive(const AssetArchive&) = delete;
    AssetArchive& operator=(const AssetArchive&) = delete;

    // Opens the file on a worker. None when there is no file at `path`; an operation that
    // finishes with none (and an error logged) when the file is not a readable zip.
    static std::shared_ptr<OpenOperation> LoadFromFileAsync(const std::filesystem::path& path);
    // The same, blocking.
    static Ptr LoadFromFile(const std::filesystem::path& path);
    // How many archives the run has opened so far.
    static uint64_t OpenedCount();
    // The archives open now, in the order they were opened.
    static std::vector<Ptr> OpenArchives();

    // Loads the member named `name` (its full name in the zip, "assets/resources/ui/main.txt") on
    // a worker; finishes with none when the archive has no such member or it does not decode
    // (logged), or the archive was closed.
    std::shared_ptr<LoadOperation> LoadAssetAsync(std::string name);
    // The same, blocking.
    AssetPtr LoadAsset(std::string_view name);
    bool Contains(std::string_view name) const;
    // Member name of the scene document of that scene, when the archive holds one.
    std::optional<std::string> ScenePath(std::string_view sceneName) const;

    // Closes the archive. Assets already loaded stay valid; later loads give none.
    void Unload();
    bool isOpen() const;
    const std::filesystem::path& path() const { return path_; }
    // Unique per opened archive, for the asset cache.
    uint64_t serial() const { return serial_; }

  private:
    friend class AssetResolver;
    // A zip reader reads one entry at a time, so each reader at a time takes one of its own
    // from the idle ones (opening another on the same file when none is idle) and gives it
    // back when done.
    class Reader {
      public:
        explicit Reader(const AssetArchive& archive);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        const ZipReader* get() const { return zip_ ? &*zip_ : nullptr; }

      private:
        const AssetArchive& archive_;
        std::optional<ZipReader> zip_;
    };

    AssetArchive(std::filesystem::path path, ZipReader archive);
    static Ptr Open(const std::filesystem::path& path);
    // None, with the reason logged, when the file is not a readable zip.
    static std::optional<ZipReader> OpenZip(const std::filesystem::path& path);
    void IndexScenes() REQUIRES(mutex_);
    std::optional<std::vector<std::byte>> ReadMember(std::string_view name);
    // `depth`: how many references led to this load.
    AssetPtr LoadAssetAt(std::string_view name, int depth);

    std::filesystem::path path_;
    uint64_t serial_;
    mutable Mutex mutex_;
    bool open_ GUARDED_BY(mutex_) = true;
    mutable std::vector<ZipReader> idle_ GUARDED_BY(mutex_);
    std::map<std::string, std::string, std::less<>> scenes_;
};

}  // namespace engine
