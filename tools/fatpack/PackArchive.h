#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace fatpack {

// Writes a pack archive: a zip whose members sit under "assets/resources/". The bytes depend
// only on the members: sorted order, one fixed timestamp and mode, a fixed deflate level.
class PackArchive {
  public:
    static constexpr std::string_view memberPrefix = "assets/resources/";

    explicit PackArchive(bool deflate) : deflate_(deflate) {}

    // `member` is the path inside "assets/resources/"; `source` the file to store there.
    void Add(const std::string& member, std::filesystem::path source);
    // Throws Error; a source that cannot be read is named with its member, not the archive.
    void Write(const std::filesystem::path& archive) const;

  private:
    static void WriteEmpty(const std::filesystem::path& archive);

    bool deflate_;
    std::map<std::string, std::filesystem::path> members_;
};

}  // namespace fatpack
