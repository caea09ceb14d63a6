#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct GallerySaveResult {
    bool permissionGranted = false;  // what the gallery reports to its caller
    bool saved = false;
    std::string error;
};

// The photo gallery. On the desktop an album is the folder <data>/gallery/<album>; saving
// needs the storage permission (Permissions::kWriteExternalStorage).
class PhotoGallery {
  public:
    // An album or file name: not empty, no "/" or "\", no "..", no control characters, so it
    // stays one entry inside the gallery folder.
    static bool IsValidName(std::string_view name);
    static std::filesystem::path Folder();

    // Writes `bytes` (an encoded image) as <album>/<fileName>, replacing a file of that name.
    static GallerySaveResult SaveImage(std::span<const uint8_t> bytes, std::string_view album,
                                       std::string_view fileName);
};

}  // namespace engine
