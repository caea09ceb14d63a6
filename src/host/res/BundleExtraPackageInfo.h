#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// Pack-building configuration: three categories of pack names. Not read at run time.
struct BundleExtraPackageInfo {
    std::vector<std::string> PackgesCategory1;
    std::vector<std::string> PackgesCategory2;
    std::vector<std::string> PackgesCategory3;

    // Absent arrays read as empty; throws std::runtime_error for text of another shape.
    static BundleExtraPackageInfo FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace host
