#include "host/util/GUtilityHashLua.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

void AddGUtilityHashMembers(lua::ClassBuilder<GUtility>& gutility) {
    // A Lua string is both text and bytes; the text forms give the same hashes for MD5, and the
    // text form of CrcHash is the one scripts mean.
    gutility.Static("Md5Sum", [](std::string_view input) { return GUtility::Md5Sum(input); })
        .Static("HashString", &GUtility::HashString)
        .Static("CrcHash", [](std::string_view input) { return GUtility::CrcHash(input); })
        .Static("ComputeFileChecksum",
                [](const std::string& path) { return GUtility::ComputeFileChecksum(path); })
        .Static("LoadTextFromStreamingAssets",
                [](const std::string& path) -> std::optional<std::string> {
                    return GUtility::LoadTextFromStreamingAssets(path);
                })
        .Static("LoadBytesFromStreamingAssets",
                [](const std::string& path) -> std::optional<std::vector<std::byte>> {
                    return GUtility::LoadBytesFromStreamingAssets(path);
                });
}

}  // namespace host
