/*
 * Stores image bytes as a file in an album folder. SaveImage asks Permissions first, then checks
 * both names, and only then writes, so the first obstacle decides the error text and nothing is
 * written before the checks pass.
 */
#include "engine/device/PhotoGallery.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/device/Permissions.h"

namespace engine {

bool PhotoGallery::IsValidName(std::string_view name) {
    auto control = [](char c) {
        // Where char is signed, the bytes of non-ASCII UTF-8 letters are negative and would count
        // as below 0x20 without this cast.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    };
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos &&
           std::none_of(name.begin(), name.end(), control);
}

std::filesystem::path PhotoGallery::Folder() {
    return Application::PersistentDataPath() / "gallery";
}

GallerySaveResult PhotoGallery::SaveImage(std::span<const uint8_t> bytes, std::string_view album,
                                          std::string_view fileName) {
    GallerySaveResult result;
    // Stays true when a name is bad or the write fails, so callers must look at saved for success.
    result.permissionGranted =
        Permissions::HasUserAuthorizedPermission(Permissions::kWriteExternalStorage);
    if (!result.permissionGranted) {
        result.error = "no permission to write to the gallery";
    } else if (!IsValidName(album) || !IsValidName(fileName)) {
        result.error = "invalid gallery name";
    } else {
        auto target = Folder() / album / fileName;
        std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        result.saved = AtomicFile::TryWrite(target, data, result.error);
        if (result.saved) Log::Info("Gallery: saved {0}", target.string());
    }
    if (!result.saved) {
        Log::Warning("Gallery: cannot save \"{0}\" in album \"{1}\": {2}", fileName, album,
                     result.error);
    }
    return result;
}

}  // namespace engine
