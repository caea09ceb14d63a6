#pragma once

#include <string_view>

namespace host {

// Typed reads of the settings that tune the desktop services. A value of the wrong form is
// reported with the setting's name and the fallback is used.
class ServiceSettings {
  public:
    // A number of seconds, zero or more.
    static double Seconds(std::string_view key, double fallback);
    // "true" or "false".
    static bool Flag(std::string_view key, bool fallback);
};

}  // namespace host
