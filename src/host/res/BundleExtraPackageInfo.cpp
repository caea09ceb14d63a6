/*
 * Converts three name lists to and from a JSON object through the shared Parse and Read helpers.
 */
#include "host/res/BundleExtraPackageInfo.h"

#include "host/res/BundleExtraJson.h"

namespace host {

using namespace bundle_extra;

BundleExtraPackageInfo BundleExtraPackageInfo::FromJson(std::string_view text) {
    Json json = Parse(text);
    BundleExtraPackageInfo info;
    // These key spellings must match those in ToJson: a mismatched key counts as absent and leaves
    // its list empty.
    Read(json, "PackgesCategory1", info.PackgesCategory1);
    Read(json, "PackgesCategory2", info.PackgesCategory2);
    Read(json, "PackgesCategory3", info.PackgesCategory3);
    return info;
}

std::string BundleExtraPackageInfo::ToJson() const {
    return Json{{"PackgesCategory1", PackgesCategory1},
                {"PackgesCategory2", PackgesCategory2},
                {"PackgesCategory3", PackgesCategory3}}
        .dump();
}

}  // namespace host
