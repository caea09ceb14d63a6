/*
 * Loads whole files from the packaged folder for the two GUtility loaders. Both go through
 * ReadAll, which lets InsidePackaged resolve and check the path before the file is opened in
 * binary mode. A path outside the folder, or one that names no regular file, comes back as an
 * empty optional.
 */
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "host/util/GUtility.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// The file below the packaged folder that `filePath` names, or none when it lies outside:
// script-given paths must not reach other files through this read.
std::optional<fs::path> InsidePackaged(const fs::path& filePath) {
    fs::path root = fs::absolute(engine::Application::PackagedPath()).lexically_normal();
    fs::path full = (filePath.is_absolute() ? filePath : root / filePath).lexically_normal();
    // With root /a/pkg, "../x" normalises to /a/x and becomes "../x" here, so its first component
    // gives it away. Comparing components instead of text prefixes also refuses /a/pkg2, which
    // becomes "../pkg2".
    fs::path relative = full.lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
        engine::Log::Warning("GUtility: {0} is not in the packaged folder; not read",
                             filePath.string());
        return std::nullopt;
    }
    return full;
}

std::optional<std::string> ReadAll(const fs::path& filePath) {
    std::optional<fs::path> file = InsidePackaged(filePath);
    std::error_code error;
    if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return content;
}

}  // namespace

std::optional<std::string> GUtility::LoadTextFromStreamingAssets(const fs::path& filePath) {
    return ReadAll(filePath);
}

std::optional<std::vector<std::byte>> GUtility::LoadBytesFromStreamingAssets(
    const fs::path& filePath) {
    // An empty file gives an empty vector, which callers can tell from nullopt.
    std::optional<std::string> content = ReadAll(filePath);
    if (!content) return std::nullopt;
    const auto* begin = reinterpret_cast<const std::byte*>(content->data());
    return std::vector<std::byte>(begin, begin + content->size());
}

}  // namespace host
