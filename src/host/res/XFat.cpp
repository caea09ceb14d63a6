#include "host/res/XFat.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/FileDescriptor.h"
#include "host/res/XFatInfoReader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/KillPoint.h"
#include "engine/core/Log.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// Whole text of a file without a leading byte-order mark. The index is the largest file read at
// start-up: it is mapped with its pages populated rather than copied into the heap. Host files
// are replaced by rename, never rewritten in place, so a mapping is not cut short under us.
class FileText {
  public:
    static std::optional<FileText> Read(const fs::path& path) {
        engine::FileDescriptor fd = engine::FileDescriptor::Open(path, O_RDONLY);
        if (!fd.IsOpen()) return std::nullopt;
        std::optional<FileText> text;
        struct stat info {};
        if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode)) {
            text.emplace();
            text->size_ = static_cast<size_t>(info.st_size);
            if (text->size_ > 0) {
                void* map = ::mmap(nullptr, text->size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                                   fd.get(), 0);
                if (map == MAP_FAILED)
                    text.reset();
                else
                    text->map_ = map;
            }
        }
        return text;
    }

    FileText() = default;
    // The source is left with a null map_, so its destructor does not unmap the pages that the new
    // object now owns.
    FileText(FileText&& other) noexcept
        : map_(std::exchange(other.map_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    FileText& operator=(FileText&&) = delete;
    ~FileText() {
        if (map_ != nullptr) ::munmap(map_, size_);
    }

    // The view points into the mapping, so it must not be used after this object is gone. A file
    // holding just the byte-order mark gives an empty view.
    std::string_view View() const {
        std::string_view text(static_cast<const char*>(map_), map_ ? size_ : 0);
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        return text;
    }

  private:
    void* map_ = nullptr;
    size_t size_ = 0;
};

template <class Table, class Ptr>
void InsertNew(Table& table, const Ptr& entry, std::string_view kind) {
    // Insert reports false in `second` when the name is taken. Callers rely on the throw to stop
    // before they touch the fast index.
    if (!table.Insert(entry).second) {
        throw std::invalid_argument(
            fmt::format("{} {} is already in the index", kind, entry->name));
    }
}

template <class T>
std::shared_ptr<const T> WithLocation(const std::shared_ptr<const T>& entry,
                                      XFat::Location location) {
    // Entries are shared and const, so a changed location needs a copy; other holders of the old
    // entry keep seeing the old place. An entry already at `location` is shared as it is.
    if (entry->location == location) return entry;
    auto moved = std::make_shared<T>(*entry);
    moved->location = location;
    return moved;
}

// Diff records of one list: entries of `remote` that `loaded` lacks or holds in another form.
template <class T, class Table, class Differs>
void AppendChanged(std::deque<XFat::EntryDiff>& diffs, XFat::EntryType type,
                   const std::vector<std::shared_ptr<const T>>& remote, const Table& loaded,
                   Differs differs) {
    // Records follow the order of `remote`. Entries that exist only in `loaded` give no record, so
    // a diff does not tell what was dropped.
    for (const auto& entry : remote) {
        const std::shared_ptr<const T>* found = loaded.Find(entry->name);
        if (found == nullptr || differs(**found, *entry)) {
            diffs.push_back({type, found ? *found : nullptr, entry});
        }
    }
}

// The whole text must be one decimal number that fits 32 bits: "42" gives 42, while "", "42a",
// "-1" and "4294967296" give nothing.
std::optional<uint32_t> ParseChecksum(std::string_view text) {
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Deletes the files of `folder` named "{0}.{1}" whose name and checksum `table` does not hold.
template <class Table>
void DeleteUnnamed(const fs::path& folder, const Table& table, std::string_view logPrefix) {
    if (!fs::is_directory(folder)) return;
    std::vector<fs::path> stored;
    for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
        if (item.is_regular_file()) stored.push_back(item.path());
    }
    for (const fs::path& path : stored) {
        std::string fileName = path.filename().string();
        size_t dot = fileName.find('.');
        if (dot == std::string::npos || fileName.find('.', dot + 1) != std::string::npos) continue;
        std::string_view base = std::string_view(fileName).substr(0, dot);
        uint32_t checksum = ParseChecksum(std::string_view(fileName).substr(dot + 1)).value_or(0);
        const auto* entry = table.Find(base);
        if (entry == nullptr || (*entry)->checksum != checksum) {
            engine::Log::Info("{}{}", logPrefix, fileName);
            fs::remove(path);
            engine::KillPoint::Reach("clean-up");
        }
    }
}

// Flags with 0x80 exactly the zero bytes of `word`: no carry crosses a byte.
uint64_t ZeroBytes(uint64_t word) {
    // Per byte: 0x00 gives 0x7F after the sum and the ORs, inverted 0x80. 0x01 carries into its
    // own top bit and 0x80 has that bit from `word`, so both give 0xFF, inverted 0. Masking with
    // kLows keeps each sum at 0xFE or less.
    constexpr uint64_t kLows = 0x7F7F7F7F7F7F7F7Full;
    return ~(((word & kLows) + kLows) | word | kLows);
}

// The position of the last "." or "/" of `path`, eight bytes at a time from the end: fast-index
// keys are derived from every member path of the index.
size_t LastDotOrSlash(std::string_view path) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    size_t end = path.size();
    if constexpr (std::endian::native == std::endian::little) {
        for (; end >= 8; end -= 8) {
            uint64_t word;
            std::memcpy(&word, path.data() + end - 8, 8);
            // The product repeats the character in all eight bytes, so the XOR turns each matching
            // byte into zero, which ZeroBytes then flags.
            uint64_t found = ZeroBytes(word ^ (kOnes * '.')) | ZeroBytes(word ^ (kOnes * '/'));
            // In a little-endian word the last character is the top byte, so leading zero bits
            // count bytes back from the end. For "ab/cd.ef" the dot's flag has 16 zero bits above
            // it, and 8 - 1 - 16 / 8 = 5 is its index.
            if (found != 0) return end - 1 - static_cast<size_t>(std::countl_zero(found)) / 8;
        }
    }
    // Takes the fewer than eight bytes left at the front, or the whole path on a big-endian
    // machine.
    while (end-- > 0) {
        if (path[end] == '.' || path[end] == '/') return end;
    }
    return std::string_view::npos;
}

// `relative` is a format pattern whose {0} becomes the platform folder, or nothing on a platform
// without one. The result depends on the current working directory and uses forward slashes.
std::string OutputPath(std::string_view relative) {
    std::string folder = XFat::GetPlatformFolder().value_or("");
    std::string path = (fs::current_path() / fmt::format(fmt::runtime(relative), folder)).string();
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

std::string XFat::resOutputPath() {
    return OutputPath("build/bundle/{0}");
}

std::string XFat::fatOutputPath() {
    return (fs::path(resOutputPath()) / name).string();
}

std::string XFat::updateRenameResOutputPath() {
    return OutputPath("build/update/{0}");
}

// The constructor is private; the other XFat objects here are short-lived staged ones whose tables
// are swapped into the loading instance.
XFat& XFat::Instance() {
    static XFat instance;
    return instance;
}

bool XFat::IsSafeName(std::string_view entryName) {
    if (entryName.empty() || entryName == "." || entryName == "..") return false;
    // Works on bytes, so other UTF-8 text passes unchanged. "a/b" and "a\tb" are refused, while a
    // space or a dot inside a name is accepted.
    for (size_t i = 0; i < entryName.size(); ++i) {
        auto c = static_cast<unsigned char>(entryName[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
        // U+0080 to U+009F, the second block of control characters, in UTF-8.
        if (c == 0xC2 && i + 1 < entryName.size()) {
            auto next = static_cast<unsigned char>(entryName[i + 1]);
            // The bytes C2 85 are refused here, while C2 A0 passes because 0xA0 lies past the
            // range.
            if (next >= 0x80 && next <= 0x9F) return false;
        }
    }
    return true;
}

// An entry "ui" with checksum 42 is stored as "ui.42". A new version therefore gets a new file
// beside the old one, which stays until ClearUnuseAsset. DeleteUnnamed takes this form apart
// again, so the two must change together.
std::string XFat::StoredName(const Entry& entry) {
    return fmt::format("{0}.{1}", entry.name, entry.checksum);
}

std::string_view XFat::StripExtension(std::string_view path) {
    // The first "." or "/" from the end decides: a "/" means the last component has no dot.
    size_t at = LastDotOrSlash(path);
    // "ui/a.b.prefab" becomes "ui/a.b", while "ui.x/a" and "ui/a." stay whole: the first has no
    // dot in its last component, the second has nothing after it.
    if (at == std::string_view::npos || path[at] == '/' || at + 1 == path.size()) return path;
    return path.substr(0, at);
}

// The key is worked out from the owner each time and not stored, so the owner must be alive
// whenever the table looks at a record. The cast to Pack relies on the type that the Pack
// constructor fixed.
std::string_view XFat::FastKey::operator()(const FastRecord& record) const {
    if (record.owner->Type() == EntryType::Pack) {
        return StripExtension(static_cast<const Pack*>(record.owner)->files[record.member]);
    }
    return StripExtension(record.owner->name);
}

// The key is matched as given, so a caller with a full path must run it through StripExtension
// first. A record outlives Remove, so an entry removed from its table can still be found here.
std::optional<XFat::AssetInfo> XFat::Find(std::string_view key) const {
    const FastRecord* record = _fastIndexs.Find(key);
    if (record == nullptr) return std::nullopt;
    if (record->owner->Type() == EntryType::Pack) {
        const auto& pack = static_cast<const Pack&>(*record->owner);
        // A member of a pack at Resource is reported at Resource, any other as Bundle; whether the
        // pack itself lies at Data or Streaming has to be asked from GetPack.
        return AssetInfo{pack.NoBundle() ? Location::Resource : Location::Bundle, pack.name,
                         std::string(pack.files[record->member])};
    }
    // A loose file is reported at its own place under its stored name with the checksum, not under
    // the key it was found by.
    return AssetInfo{record->owner->location, {}, StoredName(*record->owner)};
}

// Needs the exact entry name and gives null when it is unknown. The returned pointer shares
// ownership, so the pack stays usable after the index is cleared or replaced.
std::shared_ptr<const XFat::Pack> XFat::GetPack(std::string_view packName) const {
    const auto* found = _packs.Find(packName);
    return found ? *found : nullptr;
}

std::shared_ptr<const XFat::File> XFat::GetFile(std::string_view fileName) const {
    const auto* found = _files.Find(fileName);
    return found ? *found : nullptr;
}

std::shared_ptr<const XFat::Scene> XFat::GetScene(std::string_view sceneName) const {
    const auto* found = _scenes.Find(sceneName);
    return found ? *found : nullptr;
}

void XFat::Add(std::shared_ptr<const File> file) {
    const File* owner = file.get();
    // The name table comes first: it takes ownership of what the fast record points at, and a
    // duplicate name throws here before any record is made.
    InsertNew(_files, std::move(file), "file");
    AddFastIndex(owner, 1);
}

void XFat::Add(std::shared_ptr<const Pack> pack) {
    const Pack* owner = pack.get();
    InsertNew(_packs, std::move(pack), "pack");
    // One record per member path; a pack without members enters an empty batch.
    AddFastIndex(owner, static_cast<uint32_t>(owner->files.size()));
}

// Scenes get no fast-index record, so they are reached through GetScene and not through Find.
void XFat::Add(std::shared_ptr<const Scene> scene) {
    InsertNew(_scenes, std::move(scene), "scene");
}

void XFat::Add(std::shared_ptr<const Entry> entry) {
    switch (entry->Type()) {
        case EntryType::Pack:
            // The downcast is sound because the tag in `entry` is set by the derived record's
            // constructor.
            InsertNew(_packs, std::static_pointer_cast<const Pack>(std::move(entry)), "pack");
            break;
        case EntryType::File:
            InsertNew(_files, std::static_pointer_cast<const File>(std::move(entry)), "file");
            break;
        case EntryType::Scene:
            InsertNew(_scenes, std::static_pointer_cast<const Scene>(std::move(entry)), "scene");
            break;
        case EntryType::None:
            break;
    }
}

// Matches by name and kind alone; the checksum of `entry` is not compared.
void XFat::Remove(const Entry& entry) {
    auto retire = [&](auto& table) {
        if (const auto* found = table.Find(entry.name)) {
            // Must come before Erase. The fast index still holds raw pointers to this entry,
            // `found` points into the table, and `entry` may be the very record that is erased,
            // whose name is read on the next line.
            retired_.push_back(*found);
            table.Erase(entry.name);
        }
    };
    switch (entry.Type()) {
        case EntryType::Pack:
            retire(_packs);
            break;
        case EntryType::File:
            retire(_files);
            break;
        case EntryType::Scene:
            retire(_scenes);
            break;
        case EntryType::None:
            break;
    }
}

void XFat::AddFastIndex(const Entry* owner, uint32_t keys) {
    // fastBatch_ is a member so its memory is reused from one Add to the next. For a file `keys`
    // is 1 and the member number 0 is not read.
    fastBatch_.clear();
    for (uint32_t i = 0; i < keys; ++i)
        fastBatch_.push_back({owner, i});
    _fastIndexs.AssignAll(fastBatch_);
}

// The fast index has to be emptied along with the tables and retired_, which own what its records
// point at. isExternal is left as it is; Initialize resets it.
void XFat::Clear() {
    _packs.Clear();
    _files.Clear();
    _scenes.Clear();
    _fastIndexs.Clear();
    retired_.clear();
}

std::optional<std::string> XFat::GetPlatformFolder() {
    return GetPlatformFolder(engine::Application::Platform());
}

std::optional<std::string> XFat::GetPlatformFolder(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::OSXPlayer:
            return "osx";
        case engine::RuntimePlatform::WindowsPlayer:
            return "windows";
        case engine::RuntimePlatform::IPhonePlayer:
            return "ios";
        case engine::RuntimePlatform::Android:
            return "android";
        // Editors and other platforms have no folder of their own; OutputPath turns this into an
        // empty path part.
        default:
            return std::nullopt;
    }
}

std::string XFat::GetLocalFileUrl(std::string_view path) {
    engine::RuntimePlatform platform = engine::Application::Platform();
    bool windows = platform == engine::RuntimePlatform::WindowsPlayer ||
                   platform == engine::RuntimePlatform::WindowsEditor;
    return std::string(windows ? "file:///" : "file://") + std::string(path);
}

fs::path XFat::PersistentIndexPath() {
    return engine::Application::PersistentDataPath() / name;
}

fs::path XFat::PackagedIndexPath() {
    return engine::Application::PackagedPath() / name;
}

fs::path XFat::DataFolder(EntryType type) {
    const fs::path& data = engine::Application::PersistentDataPath();
    switch (type) {
        case EntryType::Pack:
            return data / bundleFolder;
        case EntryType::File:
            return data / luaFolder;
        default:
            return data;
    }
}

void XFat::Initialize(bool useExternalFolder) {
    Clear();
    isExternal = false;
    const fs::path ext = PersistentIndexPath();
    if (useExternalFolder && fs::exists(ext)) {
        engine::Log::Info("...Load Fat in ext path: {0}...", ext.string());
        if (_LoadExternal(ext)) {
            isExternal = true;
            return;
        }
    }
    std::optional<FileText> text = FileText::Read(PackagedIndexPath());
    if (!text || text->View().empty()) {
        engine::Log::Info("...Manifest not exist...");
        return;
    }
    try {
        _Load(XFatInfoReader(text->View()).Read());
    } catch (const FormatError& error) {
        engine::Log::Error("...Parse FAT info failed...");
        engine::Log::Error("[XFat.Initialize] {0}: {1}", PackagedIndexPath().string(),
                           error.what());
    }
}

// A persistent index that cannot be used (unreadable, empty, not an index) is deleted, so the
// packaged one serves until the next update writes a sound copy.
bool XFat::_LoadExternal(const fs::path& ext) {
    std::optional<FileText> text = FileText::Read(ext);
    std::string damage = !text ? "cannot be read" : text->View().empty() ? "empty" : "";
    std::optional<Content> content;
    if (damage.empty()) {
        try {
            content = XFatInfoReader(text->View()).Read();
        } catch (const FormatError& error) {
            damage = error.what();
        }
    }
    if (damage.empty()) {
        _Load(std::move(content));
        return true;
    }
    engine::Log::Info("...ext Fat damaged, delete now: {0}...", ext.string());
    engine::Log::Warning("[XFat.Initialize] {0}: {1}", ext.string(), damage);
    std::error_code ignored;
    fs::remove(ext, ignored);
    return false;
}

void XFat::_Load(std::optional<Content> content) {
    if (!content) {
        engine::Log::Error("...Parse FAT info failed...");
        return;
    }
    _TakeContent(*content);
}

void XFat::_ParseContent(const XFatInfo* info) {
    if (info == nullptr) return;
    // Built aside and swapped in, so a failing entry leaves the tables as they were.
    Content content = Content::Of(*info);
    _TakeContent(content);
}

XFat::Content XFat::Content::Of(XFatInfo info) {
    Content content;
    content.files.Reserve(info.files.size());
    content.packs.Reserve(info.packs.size());
    content.scenes.Reserve(info.scenes.size());
    for (const auto& file : info.files)
        InsertNew(content.files, file, "file");
    for (const auto& pack : info.packs)
        InsertNew(content.packs, pack, "pack");
    for (const auto& scene : info.scenes)
        InsertNew(content.scenes, scene, "scene");
    content.info = std::move(info);
    return content;
}

void XFat::_TakeContent(Content& content) {
    const XFatInfo& info = content.info;
    size_t keys = info.files.size();
    for (const auto& pack : info.packs)
        keys += pack->files.size();
    // The fast-index records of the whole index go in as one batch: far apart in memory, their
    // slots are fetched well ahead of use.
    std::vector<FastRecord> records;
    records.reserve(keys);
    for (const auto& file : info.files)
        records.push_back({file.get(), 0});
    for (const auto& pack : info.packs) {
        for (uint32_t i = 0; i < pack->files.size(); ++i)
            records.push_back({pack.get(), i});
    }
    OrderedIndex<FastRecord, FastKey> fastIndex;
    fastIndex.AssignAll(std::move(records));
    std::swap(_packs, content.packs);
    std::swap(_files, content.files);
    std::swap(_scenes, content.scenes);
    std::swap(_fastIndexs, fastIndex);
    // Removed entries were kept only for the records of the fast index just replaced.
    retired_.clear();
}

template <class T>
bool XFat::_StoredInData(const T& entry) const {
    std::error_code ignored;
    // Asks just whether the file exists, not whether its content or size is right. An error while
    // asking counts as not stored.
    return fs::exists(DataFolder(entry.Type()) / StoredName(entry), ignored);
}

bool XFat::Verify() const {
    // A packaged index is not checked against the download folders.
    if (!isExternal) return true;
    auto allStored = [&](auto entries) {
        return std::ranges::all_of(entries, [&](const auto& entry) {
            // Places other than Data pass unchecked, and the first missing file ends the search.
            // Scenes are left out since they live in packs.
            return entry->location != Location::Data || _StoredInData(*entry);
        });
    };
    return allStored(GetPacks()) && allStored(GetFiles());
}

std::deque<XFat::EntryDiff> XFat::GenerateFatDiff(const XFatInfo& newFat) const {
    std::deque<EntryDiff> diffs;
    // Packs and files count as changed by checksum alone; a difference in location, size or
    // dependencies gives no record.
    auto checksumDiffers = [](const Entry& a, const Entry& b) { return a.checksum != b.checksum; };
    AppendChanged(diffs, EntryType::Pack, newFat.packs, _packs, checksumDiffers);
    AppendChanged(diffs, EntryType::File, newFat.files, _files, checksumDiffers);
    // For a scene what counts is the pack that holds it, so its checksum is not compared.
    AppendChanged(diffs, EntryType::Scene, newFat.scenes, _scenes,
                  [](const Scene& a, const Scene& b) { return a.bundle != b.bundle; });
    return diffs;
}

void XFat::RepleaceWith(const XFatInfo& info) {
    // Copies the lists, not the entries; WithLocation copies an entry when its place changes, so
    // the caller's `info` stays untouched.
    XFatInfo located = info;
    auto locate = [&](auto& entry) {
        // The incoming location is overwritten: pack "ui" with checksum 42 becomes Data if
        // "bundle/ui.42" exists, else Streaming. Downloads must therefore be in place before this
        // call.
        entry = WithLocation(entry, _StoredInData(*entry) ? Location::Data : Location::Streaming);
    };
    std::ranges::for_each(located.packs, locate);
    std::ranges::for_each(located.files, locate);
    _ParseContent(&located);
    // Writes the tables, so it has to follow the swap in _ParseContent.
    Save();
}

// Load the wanted index first: with empty tables each name with a single dot in both folders would
// count as unused.
void XFat::ClearUnuseAsset() const {
    DeleteUnnamed(DataFolder(EntryType::File), _files, "delete file:");
    DeleteUnnamed(DataFolder(EntryType::Pack), _packs, "delete bundle:");
}

// Removes just the index file; the loaded tables and the downloaded files stay. The next
// Initialize then reads the packaged index.
void XFat::DeleteLocal() const {
    const fs::path path = PersistentIndexPath();
    if (fs::exists(path)) fs::remove(path);
    engine::Log::Info("[XFat.DeleteLocal] {0}", path.string());
}

void XFat::Save(const fs::path& path, bool pretty) const {
    Save(path, {}, pretty);
}

void XFat::Save(const fs::path& path, const fs::path& /*extraPackagePath*/, bool pretty) const {
    engine::AtomicFile::Write(path.empty() ? PersistentIndexPath() : path,
                              _Snapshot().ToJson(pretty));
}

// Copies shared pointers, so the snapshot is cheap and shares its entries with the tables.
XFat::XFatInfo XFat::_Snapshot() const {
    XFatInfo info;
    info.packs.assign(GetPacks().begin(), GetPacks().end());
    info.files.assign(GetFiles().begin(), GetFiles().end());
    info.scenes.assign(GetScenes().begin(), GetScenes().end());
    return info;
}

void XFat::SetupBundleCacheType(Entry& entry, std::span<const std::string> cacheInScene,
                                std::span<const std::string> cacheAllTime) {
    // The scene list is asked first, so a name on both lists becomes InScene. A name on neither
    // keeps the class it had.
    if (std::ranges::find(cacheInScene, entry.name) != cacheInScene.end()) {
        entry.cacheType = CacheType::InScene;
    } else if (std::ranges::find(cacheAllTime, entry.name) != cacheAllTime.end()) {
        entry.cacheType = CacheType::AllTime;
    }
}

}  // namespace host
