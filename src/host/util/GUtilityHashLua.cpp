#include "host/util/GUtilityHashLua.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

void AddGUtilityHashMembers(lua::ClassBuilder<GUtility>& gutility) {
    // A Lua string is both text and bytes; the text forms give the same hashes for MD5, and the
    // text form of CrcHash is the one scripts mean.
    gutility
        .Static("Md5Sum", [](std::string_view input) { return GUtility::Md5Sum(input); },
                {"The MD5 of the text as 32 lower-case hexadecimal digits.", {"input"}})
        .Static("HashString", &GUtility::HashString,
                {"A 32-bit hash of the text that stays the same across runs.", {"str"}})
        .Static("CrcHash", [](std::string_view input) { return GUtility::CrcHash(input); },
                {"The CRC-32 of the text.", {"input"}})
        .Static("ComputeFileChecksum",
                [](const std::string& path) { return GUtility::ComputeFileChecksum(path); },
                {"The CRC-32 of a file's bytes, as the resource index stores it.", {"path"}})
        .Static("LoadTextFromStreamingAssets",
                [](const std::string& path) -> std::optional<std::string> {
                    return GUtility::LoadTextFromStreamingAssets(path);
                },
                {"A file of the packaged folder as text, or nil when it cannot be read.",
                 {{"path", "relative to the packaged folder"}}})
        .Static("LoadBytesFromStreamingAssets",
                [](const std::string& path) -> std::optional<std::vector<std::byte>> {
                    return GUtility::LoadBytesFromStreamingAssets(path);
                },
                {"A file of the packaged folder as bytes, or nil when it cannot be read.",
                 {{"path", "relative to the packaged folder"}}});
}

}  // namespace host
