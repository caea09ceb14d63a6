/*
 * Loads a script by hashing its name, looking the hash up in the XFat index and reading the file
 * from the folder that the entry's location selects.
 */
#include "host/res/LuaFilePicker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/Application.h"
#include "host/res/XFat.h"
#include "host/util/GUtility.h"

namespace host {

namespace fs = std::filesystem;

std::string LuaFilePicker::dataBasePath() {
    return (engine::Application::PersistentDataPath() / XFat::luaFolder).string();
}

std::string LuaFilePicker::streamBasePath() {
    std::string path = (engine::Application::PackagedPath() / XFat::luaFolder).string();
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string LuaFilePicker::Key(std::string_view fn) {
    std::string name(fn);
    // Dots become slashes first so that the second pass catches both: "ui.menu" and "ui/menu" each
    // end as "ui+menu" and share one key.
    std::replace(name.begin(), name.end(), '.', '/');
    std::replace(name.begin(), name.end(), '/', '+');
    return GUtility::Md5Sum(name);
}

std::optional<std::vector<std::byte>> LuaFilePicker::Load(std::string_view fn) {
    std::optional<XFat::AssetInfo> info = XFat::Instance().Find(Key(fn));
    if (!info) return std::nullopt;
    // Any location other than Streaming is read from the persistent folder.
    if (info->location == XFat::Location::Streaming) {
        return GUtility::LoadBytesFromStreamingAssets(fs::path(streamBasePath()) / info->fullName);
    }
    fs::path path = fs::path(dataBasePath()) / info->fullName;
    // Checked before opening, so that a missing file gives none while a file that exists but
    // cannot be opened throws. An empty file gives an empty vector, not none.
    if (!fs::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    const auto* begin = reinterpret_cast<const std::byte*>(chars.data());
    return std::vector<std::byte>(begin, begin + chars.size());
}

}  // namespace host
