#include "tools/devserver/ResourceMounts.h"

#include <algorithm>
#include <string_view>

namespace devserver {

namespace {

// Everything under the prefix, or none when the path is not below it ("/resx" is not below
// "/res").
std::optional<std::string_view> Below(std::string_view path, std::string_view prefix) {
    if (prefix == "/") return path.substr(1);
    if (!path.starts_with(prefix)) return std::nullopt;
    auto rest = path.substr(prefix.size());
    if (!rest.empty() && rest.front() != '/') return std::nullopt;
    return rest.empty() ? rest : rest.substr(1);
}

// Plain names only: no "..", ".", empty segments, backslashes or NULs that could leave the root.
bool IsSafeRelative(std::string_view rest) {
    if (rest.empty() || rest.find('\\') != std::string_view::npos ||
        rest.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= rest.size()) {
        auto end = std::min(rest.find('/', start), rest.size());
        auto segment = rest.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

ResourceMounts::ResourceMounts(std::vector<Mount> mounts) : mounts_(std::move(mounts)) {
    std::stable_sort(mounts_.begin(), mounts_.end(), [](const Mount& a, const Mount& b) {
        return a.prefix.size() > b.prefix.size();
    });
}

std::optional<std::filesystem::path> ResourceMounts::Resolve(const std::string& path) const {
    for (const auto& mount : mounts_) {
        auto rest = Below(path, mount.prefix);
        if (!rest) continue;
        if (!IsSafeRelative(*rest)) return std::nullopt;
        return mount.root / std::filesystem::path(std::string(*rest));
    }
    return std::nullopt;
}

}  // namespace devserver
