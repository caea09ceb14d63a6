#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Finds the pack-building configuration texts: a file of the project, else the built-in text
// resource of that name.
class BundleExtraInfoUtils {
  public:
    static constexpr std::string_view BundleExtraCacheInfoPath =
        "Assets/Editor/Bundle/BundleExtraInfo.txt";
    static constexpr std::string_view BundleExtraPackageInfoPath =
        "Assets/Editor/Bundle/BundleExtraPackageInfo";
    static constexpr std::string_view BundleExtraInfoName = "BundleExtraInfo";

    // The file's text when it exists, else the built-in text resource BundleExtraInfoName, else
    // the empty string.
    static std::string GetBundleExtraText(std::string_view path);
    static std::string GetBundleExtraCacheInfoText();
    // A copy of the array; none for none.
    static std::optional<std::vector<std::string>> ArrayToList(
        const std::optional<std::vector<std::string>>& arr);
};

}  // namespace host
