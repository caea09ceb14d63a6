#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/asset/Asset.h"

namespace engine {

// The assets loaded so far, by where they came from (an archive's serial number, 0 for built-in
// resources) and path, so that loading the same file again gives the same shared asset. The
// cache keeps what it holds alive after its archive closed, until UnloadUnused finds nothing else
// holding it. Any thread.
class AssetCache {
  public:
    static AssetPtr Find(uint64_t source, std::string_view path);
    // Stores `asset` unless another load stored the same key first; returns the one kept.
    static AssetPtr Keep(uint64_t source, std::string path, AssetPtr asset);
    // Drops every asset that only the cache holds (also those that become unheld when others are
    // dropped). Returns how many were dropped.
    static size_t UnloadUnused();
    static size_t Count();
};

}  // namespace engine
