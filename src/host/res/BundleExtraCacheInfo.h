#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// Pack-building configuration: which packs go into which retention and compression class.
// Read by the building tools as JSON with these six arrays; the host never reads it at run time.
struct BundleExtraCacheInfo {
    std::vector<std::string> NotCache;
    std::vector<std::string> CacheInScene;
    std::vector<std::string> CacheAllTime;
    std::vector<std::string> NotCompress;
    std::vector<std::string> CompressLZMA;
    std::vector<std::string> CompressLZ4;

    // Packs kept for a scene compress with LZ4, packs kept for the run not at all, packs
    // released after use with LZMA.
    void ResetCompressToDefault();

    // Absent arrays read as empty; throws std::runtime_error for text of another shape.
    static BundleExtraCacheInfo FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace host
