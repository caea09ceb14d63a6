/*
 * Looks for a configuration text on disk first and among the engine's built-in resources second,
 * logging which source was used.
 */
#include "host/res/BundleExtraInfoUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/asset/Resources.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/Log.h"

namespace host {

std::string BundleExtraInfoUtils::GetBundleExtraText(std::string_view path) {
    std::string text;
    std::filesystem::path file(path);
    // The resource is tried only when the path does not exist, so an existing empty file still
    // hides it and yields the empty string.
    if (std::filesystem::exists(file)) {
        engine::Log::Info("...Load BundleExtraInfo in path: {0}...", path);
        // Binary mode keeps the bytes as stored, with no line-ending translation.
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (auto asset = engine::Resources::Load<engine::TextAsset>(BundleExtraInfoName)) {
        engine::Log::Info("...Load BundleExtraInfo in Resources...");
        text = asset->text();
    }
    if (text.empty()) engine::Log::Info("...BundleExtraInfo not exist...");
    return text;
}

std::string BundleExtraInfoUtils::GetBundleExtraCacheInfoText() {
    return GetBundleExtraText(BundleExtraCacheInfoPath);
}

std::optional<std::vector<std::string>> BundleExtraInfoUtils::ArrayToList(
    const std::optional<std::vector<std::string>>& arr) {
    return arr;
}

}  // namespace host
