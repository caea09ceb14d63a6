#include "engine/asset/AssetArchive.h"

#include <zip.h>

#include <algorithm>
#include <atomic>

#include "engine/asset/AssetCache.h"
#include "engine/asset/AssetDecoder.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/ZipEntry.h"
#include "engine/core/Log.h"
#include "engine/core/Mutex.h"

namespace engine {

namespace {

constexpr std::string_view kSceneExtension = ".scene";

std::atomic<uint64_t> nextSerial{1};

Mutex openMutex;
std::vector<std::weak_ptr<AssetArchive>> openArchives GUARDED_BY(openMutex);

void Track(const AssetArchive::Ptr& archive) {
    MutexLock lock(openMutex);
    openArchives.push_back(archive);
}

// Compares owners without locking, so no archive is released while the list is locked.
void Untrack(const std::weak_ptr<AssetArchive>& archive) {
    MutexLock lock(openMutex);
    std::erase_if(openArchives, [&archive](const std::weak_ptr<AssetArchive>& w) {
        return w.expired() || (!w.owner_before(archive) && !archive.owner_before(w));
    });
}

std::string_view MemberPath(std::string_view name) {
    if (name.starts_with(AssetArchive::memberPrefix))
        return name.substr(AssetArchive::memberPrefix.size());
    return name;
}

}  // namespace

void AssetArchive::Closer::operator()(zip* archive) const {
    zip_discard(archive);
}

AssetArchive::AssetArchive(std::filesystem::path path, zip* archive)
    : path_(std::move(path)), serial_(nextSerial++) {
    idle_.emplace_back(archive);
    IndexScenes();
}

AssetArchive::Reader::Reader(const AssetArchive& archive) : archive_(archive) {
    {
        MutexLock lock(archive.mutex_);
        if (!archive.open_) return;
        if (!archive.idle_.empty()) {
            zip_ = std::move(archive.idle_.back());
            archive.idle_.pop_back();
            return;
        }
    }
    zip_ = OpenZip(archive.path_);
}

AssetArchive::Reader::~Reader() {
    if (!zip_) return;
    MutexLock lock(archive_.mutex_);
    if (archive_.open_) archive_.idle_.push_back(std::move(zip_));
    lock.Unlock();
    // Closed meanwhile: the handle goes now, outside the lock.
    zip_.reset();
}

AssetArchive::~AssetArchive() {
    Untrack(weak_from_this());
}

AssetArchive::ZipPtr AssetArchive::OpenZip(const std::filesystem::path& path) {
    int error = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        Log::Error("AssetArchive: cannot open '{0}': {1}", path.string(),
                   zip_error_strerror(&reason));
        zip_error_fini(&reason);
    }
    return ZipPtr(archive);
}

AssetArchive::Ptr AssetArchive::Open(const std::filesystem::path& path) {
    ZipPtr archive = OpenZip(path);
    if (!archive) return nullptr;
    Ptr opened(new AssetArchive(path, archive.release()));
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
    std::erase_if(result, [](const Ptr& archive) { return !archive->isOpen(); });
    return result;
}

void AssetArchive::IndexScenes() {
    zip* archive = idle_.front().get();
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (!entry) continue;
        std::string_view name(entry);
        if (name.starts_with(memberPrefix) && AssetDecoder::ExtensionOf(name) == kSceneExtension) {
            scenes_.try_emplace(AssetDecoder::StemOf(name), name);
        }
    }
}

bool AssetArchive::isOpen() const {
    MutexLock lock(mutex_);
    return open_;
}

void AssetArchive::Unload() {
    std::vector<ZipPtr> closing;
    {
        MutexLock lock(mutex_);
        open_ = false;
        closing.swap(idle_);
    }
    Untrack(weak_from_this());
}

bool AssetArchive::Contains(std::string_view name) const {
    Reader reader(*this);
    return reader.get() && zip_name_locate(reader.get(), std::string(name).c_str(), 0) >= 0;
}

std::optional<std::string> AssetArchive::ScenePath(std::string_view sceneName) const {
    auto it = scenes_.find(sceneName);
    if (it == scenes_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<std::byte>> AssetArchive::ReadMember(std::string_view name) {
    Reader reader(*this);
    if (!reader.get()) return std::nullopt;
    zip_int64_t index = zip_name_locate(reader.get(), std::string(name).c_str(), 0);
    if (index < 0) return std::nullopt;
    try {
        return ZipEntry::Read(reader.get(), static_cast<zip_uint64_t>(index));
    } catch (const std::exception& error) {
        Log::Error("AssetArchive {0}: '{1}' is damaged: {2}", path_.string(), name, error.what());
        return std::nullopt;
    }
}

AssetPtr AssetArchive::LoadAssetAt(std::string_view name, int depth) {
    if (!isOpen()) return nullptr;
    if (AssetPtr cached = AssetCache::Find(serial_, name)) return cached;
    std::optional<std::vector<std::byte>> bytes = ReadMember(name);
    if (!bytes) return nullptr;
    AssetPtr asset = AssetResolver::Decode(std::move(*bytes), "AssetArchive " + path_.string(),
                                           std::string(MemberPath(name)), this, depth);
    if (!asset) return nullptr;
    return AssetCache::Keep(serial_, std::string(name), std::move(asset));
}

AssetPtr AssetArchive::LoadAsset(std::string_view name) {
    return LoadAssetAt(name, 0);
}

std::shared_ptr<AssetArchive::LoadOperation> AssetArchive::LoadAssetAsync(std::string name) {
    Ptr self = shared_from_this();
    return RunOnWorker<Asset>("AssetArchive " + path_.string(),
                              [self, name = std::move(name)] { return self->LoadAsset(name); });
}

}  // namespace engine
