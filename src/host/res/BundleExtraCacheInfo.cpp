/*
 * Converts the pack-building lists between JSON text and name arrays, and derives the compression
 * lists from the retention lists. FromJson parses once and fills one list per key, so a malformed
 * array aborts the read.
 */
#include "host/res/BundleExtraCacheInfo.h"

#include "host/res/BundleExtraJson.h"

namespace host {

using namespace bundle_extra;

void BundleExtraCacheInfo::ResetCompressToDefault() {
    // These are whole copies: earlier compression lists are replaced, and later edits to the
    // retention lists need another call.
    CompressLZ4 = CacheInScene;
    NotCompress = CacheAllTime;
    CompressLZMA = NotCache;
}

BundleExtraCacheInfo BundleExtraCacheInfo::FromJson(std::string_view text) {
    Json json = Parse(text);
    BundleExtraCacheInfo info;
    Read(json, "NotCache", info.NotCache);
    Read(json, "CacheInScene", info.CacheInScene);
    Read(json, "CacheAllTime", info.CacheAllTime);
    Read(json, "NotCompress", info.NotCompress);
    Read(json, "CompressLZMA", info.CompressLZMA);
    Read(json, "CompressLZ4", info.CompressLZ4);
    return info;
}

std::string BundleExtraCacheInfo::ToJson() const {
    return Json{{"NotCache", NotCache},         {"CacheInScene", CacheInScene},
                {"CacheAllTime", CacheAllTime}, {"NotCompress", NotCompress},
                {"CompressLZMA", CompressLZMA}, {"CompressLZ4", CompressLZ4}}
        .dump();
}

}  // namespace host
