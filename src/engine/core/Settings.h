#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// String settings: loaded from settings.json and overridden with --set key=value. Nested JSON
// objects give dotted keys ({"device": {"memory_mb": 512}} is "device.memory_mb"); numbers and
// booleans are kept as their JSON text. Safe from any thread.
class Settings {
  public:
    static std::string Get(std::string_view key, std::string_view fallback = {});
    static bool Has(std::string_view key);
    static void Set(std::string key, std::string value);
    static void Clear();
    // Adds the file's settings over the current ones. False (and a logged error) when the file
    // cannot be read or is not a JSON object; a missing file is not an error.
    static bool LoadFile(const std::filesystem::path& file);
    // Applies "key=value"; false when there is no '=' or the key is empty.
    static bool ApplyOverride(std::string_view keyEqualsValue);
};

}  // namespace engine
