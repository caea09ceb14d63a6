#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Application.h"
#include "host/res/NameList.h"
#include "host/res/OrderedIndex.h"

namespace host {

// The resource index: every pack, loose file and scene of the game with its checksum, size,
// storage place and retention class, and the fast index from loadable paths to load places.
// One instance, main thread only.
class XFat {
  public:
    enum class Location : int32_t { Resource = 0, Data = 1, Streaming = 2, Bundle = 3 };
    enum class EntryType : int32_t { None = 0, Pack = 1, File = 2, Scene = 3 };
    enum class CacheType : int32_t { None = 0, InScene = 1, AllTime = 2 };
    enum class CompressionType : int32_t { None = 0, Zip = 1 };

    // Index text that is not JSON, or not shaped like an index.
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct Entry {
      protected:
        explicit Entry(EntryType kind) : type(kind) {}

      private:
        EntryType type;  // fixed by the derived record, never stored in the file

      public:
        uint32_t checksum = 0;
        std::string name;
        Location location = Location::Resource;
        CacheType cacheType = CacheType::None;
        CompressionType compressionType = CompressionType::None;
        uint32_t size = 0;

        EntryType Type() const { return type; }
    };

    struct File : Entry {
        File() : Entry(EntryType::File) {}
    };

    struct Pack : Entry {
        Pack() : Entry(EntryType::Pack) {}
        NameList files;         // member paths with their extensions
        NameList dependencies;  // packs to open before this one
        bool NoBundle() const { return location == Location::Resource; }
    };

    struct Scene : Entry {
        Scene() : Entry(EntryType::Scene) {}
        std::string bundle;  // the pack that holds the scene
    };

    // The index as stored in the file "fat".
    struct XFatInfo {
        std::vector<std::shared_ptr<const Pack>> packs;
        std::vector<std::shared_ptr<const File>> files;
        std::vector<std::shared_ptr<const Scene>> scenes;

        void Init();
        // None for the JSON literal null; throws FormatError for text that is not JSON or not an
        // index (wrong types, unsafe or repeated names: see IsSafeName).
        static std::optional<XFatInfo> Parse(std::string_view text);
        // The file text: compact, or indented when `pretty`.
        std::string ToJson(bool pretty = false) const;
    };

    struct NameOf {
        template <class T>
        std::string_view operator()(const std::shared_ptr<const T>& entry) const {
            return entry->name;
        }
    };
    // The entries of one kind by name, in the order they were entered.
    template <class T>
    using Table = OrderedIndex<std::shared_ptr<const T>, NameOf>;

    // An index with its name tables, which building checked for repeated names: what the reader
    // gives, and what becomes the loaded index in one swap.
    struct Content {
        XFatInfo info;
        Table<Pack> packs;
        Table<File> files;
        Table<Scene> scenes;

        // Throws std::invalid_argument for a name that occurs twice within one list.
        static Content Of(XFatInfo info);
    };

    // A fast-index record. `bundle` is empty for a loose file (pack names are never empty).
    struct AssetInfo {
        Location location = Location::Resource;
        std::string bundle;
        std::string fullName;
    };

    struct EntryDiff {
        EntryType type = EntryType::None;
        std::shared_ptr<const Entry> local;  // null when the loaded index lacks the entry
        std::shared_ptr<const Entry> remote;
    };

    static constexpr std::string_view name = "fat";
    static constexpr std::string_view luaFolder = "files";
    static constexpr std::string_view bundleFolder = "bundle";
    // Where the pack-building tool writes its output; nothing reads these at run time.
    static std::string resOutputPath();
    static std::string fatOutputPath();
    static std::string updateRenameResOutputPath();

    static XFat& Instance();

    // Entry names become file names and URLs: a safe name is not empty, ".", or "..", and holds
    // no "/", "\\" or control character.
    static bool IsSafeName(std::string_view entryName);
    // "{0}.{1}": the name of a stored pack archive or loose file.
    static std::string StoredName(const Entry& entry);
    // The key of `path` in the fast index: the path without the extension of its last component.
    static std::string_view StripExtension(std::string_view path);

    std::optional<AssetInfo> Find(std::string_view key) const;
    std::shared_ptr<const Pack> GetPack(std::string_view packName) const;
    std::shared_ptr<const File> GetFile(std::string_view fileName) const;
    std::shared_ptr<const Scene> GetScene(std::string_view sceneName) const;
    std::span<const std::shared_ptr<const Pack>> GetPacks() const { return _packs.Records(); }
    std::span<const std::shared_ptr<const File>> GetFiles() const { return _files.Records(); }
    std::span<const std::shared_ptr<const Scene>> GetScenes() const { return _scenes.Records(); }

    // Adds to the table of its kind; throws std::invalid_argument when the name is there already.
    // Files and packs also enter their fast-index records.
    void Add(std::shared_ptr<const File> file);
    void Add(std::shared_ptr<const Pack> pack);
    void Add(std::shared_ptr<const Scene> scene);
    // By `entry->Type()`, without touching the fast index; kind None is ignored.
    void Add(std::shared_ptr<const Entry> entry);
    template <class T>
    requires(!std::is_const_v<T> &&
             std::is_base_of_v<Entry, T>) void Add(std::shared_ptr<T> entry) {
        Add(std::shared_ptr<const T>(std::move(entry)));
    }
    // Drops the name from the table of the entry's kind; the fast index keeps its records.
    void Remove(const Entry& entry);
    void Clear();

    static std::optional<std::string> GetPlatformFolder();
    static std::optional<std::string> GetPlatformFolder(engine::RuntimePlatform platform);
    static std::string GetLocalFileUrl(std::string_view path);

    // Refills the tables from the persistent index (when asked and present and sound) or else
    // from the packaged one.
    void Initialize(bool useExternalFolder);
    // False when a downloaded file that the index places at Data is missing.
    bool Verify() const;
    std::deque<EntryDiff> GenerateFatDiff(const XFatInfo& newFat) const;
    // Makes `info` the loaded index, with pack and file locations taken from the disk, and
    // writes it as the persistent index. On a failure the loaded index stays as it was.
    void RepleaceWith(const XFatInfo& info);
    // Deletes downloaded files that the loaded index does not name in that version.
    // File-system errors are thrown (std::filesystem::filesystem_error).
    void ClearUnuseAsset() const;
    void DeleteLocal() const;
    // Writes the loaded index atomically to `path` (the persistent index when empty).
    void Save(const std::filesystem::path& path = {}, bool pretty = false) const;
    void Save(const std::filesystem::path& path, const std::filesystem::path& extraPackagePath,
              bool pretty) const;
    // Sets a pack's retention class from the pack-building configuration's two name lists.
    static void SetupBundleCacheType(Entry& entry, std::span<const std::string> cacheInScene,
                                     std::span<const std::string> cacheAllTime);

    static std::filesystem::path PersistentIndexPath();
    static std::filesystem::path PackagedIndexPath();
    // The persistent folder of downloaded files of a kind: "bundle" for packs, "files" for files.
    static std::filesystem::path DataFolder(EntryType type);

    bool isExternal = false;

  private:
    // A fast-index record points at its entry (kept alive by the tables or by retired_) and, for
    // a pack, at the member; the key, location and names derive from them.
    struct FastRecord {
        const Entry* owner;
        uint32_t member;
    };
    struct FastKey {
        std::string_view operator()(const FastRecord& record) const;
    };

    XFat() = default;

    // Enters the records of an entry's first `keys` keys: the members of a pack, or a file's name.
    void AddFastIndex(const Entry* owner, uint32_t keys);
    void _ParseContent(const XFatInfo* info);
    // Builds the fast index of `content` and makes it all the loaded index; the tables it
    // replaces are left in `content`.
    void _TakeContent(Content& content);
    bool _LoadExternal(const std::filesystem::path& ext);
    void _Load(std::optional<Content> content);
    XFatInfo _Snapshot() const;
    template <class T>
    bool _StoredInData(const T& entry) const;

    Table<Pack> _packs;
    Table<File> _files;
    Table<Scene> _scenes;
    OrderedIndex<FastRecord, FastKey> _fastIndexs;
    std::vector<std::shared_ptr<const Entry>> retired_;  // removed entries the fast index names
    std::vector<FastRecord> fastBatch_;
};

}  // namespace host
