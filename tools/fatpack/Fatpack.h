#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "host/res/XFat.h"
#include "tools/fatpack/Manifest.h"

namespace fatpack {

struct Options {
    std::filesystem::path manifest;
    std::filesystem::path out;
    // Set: the remote tree for the resource server, in `out`/<platform>; else a packaged folder.
    std::optional<std::string> remote;
    // With `remote`: also write the index as "fat.<group>".
    std::optional<uint32_t> group;
};

// The folder that Build fills and replaces as a whole.
std::filesystem::path TargetFolder(const Options& options);

// Builds packs, stored files and the index ("fat", "bundle/", "files/") into a temporary folder
// beside the target and renames it into place, so a failure leaves the target as it was.
// Returns the index written. Throws Error.
host::XFat::XFatInfo Build(const Options& options);

}  // namespace fatpack
