#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// The host's own preferences: an integer map and a string map, kept in memory and stored as
// the JSON file "preferences" in the persistent data folder. Main thread only.
class GamePrefs {
  public:
    class PrefsData {
      public:
        std::map<std::string, int32_t, std::less<>> IntPrefs;
        std::map<std::string, std::string, std::less<>> StrPrefs;
    };

    // Replaces the maps with the file's; a missing file or the JSON null keeps them. A file
    // that does not fit the maps is set aside as "preferences.corrupt.N" (N one more than the
    // newest such copy; the newest five are kept) and the maps start empty.
    static void Load();
    // Writes the maps atomically; false (and an error line) when that fails.
    static bool Save();

    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static void SetInt(std::string_view key, int32_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string value);

  private:
    static std::filesystem::path _Path();
    static std::string _ReadText(const std::filesystem::path& path);
    // None when the text is the JSON null; throws nlohmann::json::exception when it does not
    // fit the maps.
    static std::optional<PrefsData> _Parse(std::string_view text);
    static std::string _Serialize(const PrefsData& data);
    static void _SetAside(const std::filesystem::path& path, std::string_view reason);

    static PrefsData data_;
};

}  // namespace host
