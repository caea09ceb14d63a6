#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct Mount {
    std::string prefix;  // URL prefix, "/" or "/res" (no trailing slash)
    std::filesystem::path root;
};

// Maps URL paths onto the resource roots; the longest matching prefix wins.
class ResourceMounts {
  public:
    explicit ResourceMounts(std::vector<Mount> mounts);

    // The file a (decoded) URL path names, or none when no mount holds it or the path tries to
    // leave its root.
    std::optional<std::filesystem::path> Resolve(const std::string& path) const;

  private:
    std::vector<Mount> mounts_;
};

}  // namespace devserver
