/*
 * Finds built-in files and loads them through the asset cache. A load by extensionless path lists
 * the matching files, then tries each through LoadFileAt, which reads and decodes only what the
 * cache doesn't hold. Scenes are found by a separate search of the whole folder tree, which
 * returns a path and loads nothing.
 */
#include "engine/asset/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/asset/AssetCache.h"
#include "engine/asset/AssetDecoder.h"
#include "engine/asset/AssetResolver.h"
#include "engine/core/Application.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The cache source under which built-in files are kept and found; lookup and Keep must use the
// same one.
constexpr uint64_t kBuiltinSource = 0;

// Works on the text alone, without touching the disk. Only a whole ".." part is refused: "a/../b"
// fails although it stays inside the folder, while "a..b" passes.
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

// Files below the built-in folder whose path without extension is `path`, in name order.
std::vector<std::string> Candidates(std::string_view path) {
    if (!IsSafeRelative(path)) return {};
    fs::path wanted(path);
    fs::path folder = Application::BuiltinPath() / wanted.parent_path();
    std::string stem = wanted.filename().string();
    std::vector<std::string> found;
    std::error_code error;
    // The error_code overloads don't throw, so a missing folder ends the loop at once and gives no
    // candidates.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string file = it->path().filename().string();
        // For "ui/logo" the stem is "logo": "logo.png" matches, but a file named just "logo" is
        // left out by the last test.
        if (it->is_regular_file(error) && AssetDecoder::StemOf(file) == stem && file != stem) {
            found.push_back((wanted.parent_path() / file).generic_string());
        }
    }
    // Directory iteration has no defined order; sorting makes the choice among several matches
    // repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::vector<std::byte>> ReadFile(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(),
                   [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

}  // namespace

AssetPtr Resources::LoadFileAt(std::string_view file, int depth) {
    if (!IsSafeRelative(file)) return nullptr;
    fs::path full = Application::BuiltinPath() / file;
    std::string key = full.generic_string();
    // The key is the full path with its extension, so "logo.png" and "logo.json" are cached apart.
    if (AssetPtr cached = AssetCache::Find(kBuiltinSource, key)) return cached;
    std::optional<std::vector<std::byte>> bytes = ReadFile(full);
    if (!bytes) return nullptr;
    // `depth` is handed on to the decoder; loads that start here pass 0, and AssetResolver, as a
    // friend, can pass its own.
    AssetPtr asset =
        AssetResolver::Decode(std::move(*bytes), "Resources", std::string(file), nullptr, depth);
    if (!asset) return nullptr;
    return AssetCache::Keep(kBuiltinSource, std::move(key), std::move(asset));
}

AssetPtr Resources::Load(std::string_view path, const AssetType& type) {
    for (const std::string& file : Candidates(path)) {
        AssetPtr asset = LoadFileAt(file, 0);
        // As() may answer with a different object: a PNG's texture asked for as a Sprite gives its
        // sprite. A file that doesn't load or fit is passed over for the next.
        if (AssetPtr typed = asset ? asset->As(type) : nullptr) return typed;
    }
    return nullptr;
}

std::shared_ptr<Resources::LoadOperation> Resources::LoadAsync(std::string path,
                                                               const AssetType& type) {
    // Only the address goes to the worker, so the type object must outlive the load; those from
    // StaticType() do.
    const AssetType* wanted = &type;
    return RunOnWorker<Asset>("Resources",
                              [path = std::move(path), wanted] { return Load(path, *wanted); });
}

AsyncOperationPtr Resources::UnloadUnusedAssets() {
    AssetCache::UnloadUnused();
    auto operation = AsyncOperation::Make();
    operation->Complete();
    return operation;
}

std::optional<fs::path> Resources::FindScene(std::string_view sceneName) {
    std::error_code error;
    fs::recursive_directory_iterator it(Application::BuiltinPath(), error), end;
    std::vector<fs::path> found;
    for (; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        if (file.extension() == ".scene" && file.stem() == sceneName) found.push_back(file);
    }
    if (found.empty()) return std::nullopt;
    // When several folders hold a scene of that name, the smallest path wins, whatever the
    // iteration order.
    return *std::min_element(found.begin(), found.end());
}

}  // namespace engine
