/*
 * Opens zip packs and loads their members, blocking or on a worker. A load checks that the archive
 * is open, looks in AssetCache under the archive's serial, and otherwise borrows a zip handle
 * through Reader, reads the bytes, has AssetResolver decode them and caches the result. `mutex_`
 * guards one archive's open flag and idle handles, `openMutex` the list of archives. The two are
 * not held together, and files are opened and closed outside both.
 */
#include "engine/asset/AssetArchive.h"

#include <algorithm>
#include <atomic>

#include "engine/asset/AssetCache.h"
#include "engine/asset/AssetDecoder.h"
#include "engine/asset/AssetResolver.h"
#include "engine/core/Log.h"
#include "engine/core/Mutex.h"

namespace engine {

namespace {

constexpr std::string_view kSceneExtension = ".scene";

// Atomic because several workers may open archives at once. OpenedCount relies on the start at 1.
std::atomic<uint64_t> nextSerial{1};

Mutex openMutex;
// Weak entries, so being listed does not keep an archive alive.
std::vector<std::weak_ptr<AssetArchive>> openArchives GUARDED_BY(openMutex);

void Track(const AssetArchive::Ptr& archive) {
    MutexLock lock(openMutex);
    openArchives.push_back(archive);
}

// Compares owners without locking, so no archive is released while the list is locked.
void Untrack(const std::weak_ptr<AssetArchive>& archive) {
    MutexLock lock(openMutex);
    std::erase_if(openArchives, [&archive](const std::weak_ptr<AssetArchive>& w) {
        // Two pointers with neither owner ordered before the other belong to the same archive.
        // This holds even in the destructor, where the archive has already expired and lock()
        // would give nothing.
        return w.expired() || (!w.owner_before(archive) && !archive.owner_before(w));
    });
}

std::string_view MemberPath(std::string_view name) {
    if (name.starts_with(AssetArchive::memberPrefix))
        return name.substr(AssetArchive::memberPrefix.size());
    return name;
}

}  // namespace

AssetArchive::AssetArchive(std::filesystem::path path, ZipReader archive)
    : path_(std::move(path)), serial_(nextSerial++) {
    // The handle must be in place first, as IndexScenes reads the names through it.
    idle_.push_back(std::move(archive));
    IndexScenes();
}

// Only taking an idle handle happens under the lock; opening another touches the disk and waits
// until the lock is gone. Three loads at once with one idle handle open two more, and all three
// are idle afterwards. `get()` is null when the archive is closed or the file cannot be opened.
AssetArchive::Reader::Reader(const AssetArchive& archive) : archive_(archive) {
    {
        MutexLock lock(archive.mutex_);
        if (!archive.open_) return;
        if (!archive.idle_.empty()) {
            zip_.emplace(std::move(archive.idle_.back()));
            archive.idle_.pop_back();
            return;
        }
    }
    zip_ = OpenZip(archive.path_);
}

AssetArchive::Reader::~Reader() {
    if (!zip_) return;
    MutexLock lock(archive_.mutex_);
    // After an Unload the handle is not given back, or the file would stay open for as long as the
    // archive object lives.
    if (archive_.open_) archive_.idle_.push_back(std::move(*zip_));
    lock.Unlock();
    // Closed meanwhile: the handle goes now, outside the lock.
    zip_.reset();
}

AssetArchive::~AssetArchive() {
    Untrack(weak_from_this());
}

std::optional<ZipReader> AssetArchive::OpenZip(const std::filesystem::path& path) {
    try {
        return ZipReader::Open(path, true);
    } catch (const ZipReader::OpenError& error) {
        Log::Error("AssetArchive: cannot open '{0}': {1}", path.string(), error.what());
        return std::nullopt;
    }
}

AssetArchive::Ptr AssetArchive::Open(const std::filesystem::path& path) {
    std::optional<ZipReader> archive = OpenZip(path);
    if (!archive) return nullptr;
    Ptr opened(new AssetArchive(path, std::move(*archive)));
    // Needs the finished shared_ptr to make a weak one from, so the constructor could not do this
    // itself.
    Track(opened);
    return opened;
}

std::shared_ptr<AssetArchive::OpenOperation> AssetArchive::LoadFromFileAsync(
    const std::filesystem::path& path) {
    std::error_code ignored;
    if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) return nullptr;
    return RunOnWorker<AssetArchive>("AssetArchive " + path.string(),
                                     [path] { return Open(path); });
}

AssetArchive::Ptr AssetArchive::LoadFromFile(const std::filesystem::path& path) {
    std::error_code ignored;
    if (path.empty() || !std::filesystem::is_regular_file(path, ignored)) {
        Log::Error("AssetArchive: no file '{0}'", path.string());
        return nullptr;
    }
    return Open(path);
}

uint64_t AssetArchive::OpenedCount() {
    // Serials are handed out only once a zip has opened, so failed opens do not count: after three
    // archives the next serial is 4 and this gives 3.
    return nextSerial - 1;
}

std::vector<AssetArchive::Ptr> AssetArchive::OpenArchives() {
    std::vector<Ptr> result;
    {
        MutexLock lock(openMutex);
        for (const auto& weak : openArchives) {
            if (Ptr archive = weak.lock()) result.push_back(std::move(archive));
        }
    }
    // Runs after the list is unlocked. Dropping a pointer here may destroy the archive, and its
    // destructor locks `openMutex` again.
    std::erase_if(result, [](const Ptr& archive) { return !archive->isOpen(); });
    return result;
}

void AssetArchive::IndexScenes() {
    const ZipReader& archive = idle_.front();
    for (uint64_t i = 0, count = archive.EntryCount(); i < count; ++i) {
        std::optional<std::string_view> name = archive.NameAt(i);
        if (!name) continue;
        if (name->starts_with(memberPrefix) &&
            AssetDecoder::ExtensionOf(*name) == kSceneExtension) {
            // When two scenes in different folders share a file name, the first in zip order wins.
            // The map is filled only during construction, so ScenePath reads it without a lock.
            scenes_.try_emplace(AssetDecoder::StemOf(*name), *name);
        }
    }
}

bool AssetArchive::isOpen() const {
    MutexLock lock(mutex_);
    return open_;
}

void AssetArchive::Unload() {
    std::vector<ZipReader> closing;
    {
        MutexLock lock(mutex_);
        open_ = false;
        // The handles move to a local and close when it goes out of scope, after the lock is
        // released. Handles in use at this moment are closed by their Reader.
        closing.swap(idle_);
    }
    Untrack(weak_from_this());
}

bool AssetArchive::Contains(std::string_view name) const {
    Reader reader(*this);
    return reader.get() && reader.get()->Find(name);
}

std::optional<std::string> AssetArchive::ScenePath(std::string_view sceneName) const {
    auto it = scenes_.find(sceneName);
    if (it == scenes_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<std::byte>> AssetArchive::ReadMember(std::string_view name) {
    Reader reader(*this);
    if (!reader.get()) return std::nullopt;
    std::optional<uint64_t> index = reader.get()->Find(name);
    if (!index) return std::nullopt;
    try {
        return reader.get()->Read(*index);
    } catch (const std::exception& error) {
        Log::Error("AssetArchive {0}: '{1}' is damaged: {2}", path_.string(), name, error.what());
        return std::nullopt;
    }
}

AssetPtr AssetArchive::LoadAssetAt(std::string_view name, int depth) {
    // Comes before the cache lookup, since the cache may still hold assets of a closed archive.
    if (!isOpen()) return nullptr;
    if (AssetPtr cached = AssetCache::Find(serial_, name)) return cached;
    std::optional<std::vector<std::byte>> bytes = ReadMember(name);
    if (!bytes) return nullptr;
    AssetPtr asset = AssetResolver::Decode(std::move(*bytes), "AssetArchive " + path_.string(),
                                           std::string(MemberPath(name)), this, depth);
    if (!asset) return nullptr;
    // Two threads may decode the same member at once. Both then get the asset that was kept first.
    return AssetCache::Keep(serial_, std::string(name), std::move(asset));
}

AssetPtr AssetArchive::LoadAsset(std::string_view name) {
    return LoadAssetAt(name, 0);
}

std::shared_ptr<AssetArchive::LoadOperation> AssetArchive::LoadAssetAsync(std::string name) {
    Ptr self = shared_from_this();
    // Capturing `self` keeps the archive alive until the worker is done with it.
    return RunOnWorker<Asset>("AssetArchive " + path_.string(),
                              [self, name = std::move(name)] { return self->LoadAsset(name); });
}

}  // namespace engine
