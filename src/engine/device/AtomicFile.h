#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes of files the engine owns: a temporary file in the same folder, synced, then renamed
// over the target, so a crash leaves either the old or the new content.
class AtomicFile {
  public:
    // False with `error` set when the file could not be written; the old content then stays.
    static bool Write(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error);
};

}  // namespace engine
