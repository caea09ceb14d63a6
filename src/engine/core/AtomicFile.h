#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file so that a crash at any moment leaves either the old or the new content
// under its name, never a cut one.
class AtomicFile {
  public:
    // Writes `bytes` to "<path>.tmp" in the same folder, syncs it to disk and renames it over
    // `path`. Throws std::system_error; after a failure `path` is untouched and the
    // temporary file is gone.
    // Missing folders are created.
    static void Write(const std::filesystem::path& path, std::string_view bytes);
    // The same, reporting a failure through `error` instead of throwing.
    static bool TryWrite(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error);
    // Makes renames into `folder` durable, where the file system allows; never fails.
    static void SyncFolder(const std::filesystem::path& folder);

  private:
    static void _WriteSynced(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace engine
