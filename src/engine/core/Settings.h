#pragma once

#include <string>
#include <string_view>

namespace engine {

// String settings from settings.json and --set key=value.
class Settings {
  public:
    static std::string Get(std::string_view key, std::string_view fallback = {});
    static void Set(std::string key, std::string value);
    static void Clear();
};

}  // namespace engine
