#pragma once

#include <string>

namespace host {

// Event analytics and remote A/B configuration through the game's own Android plug-in class.
// On other platforms there is no plug-in: events go nowhere, GetAbConfig answers the default
// and GetSSID "". A plug-in call that fails is logged and answered the same way.
class RangersAppLog {
  public:
    static constexpr const char* kClassName = "com.quendral.larkspin.RangersAppLog";

    static void OnEventV3(const std::string& label, const std::string& paramJson);
    static std::string GetAbConfig(const std::string& key, const std::string& defaultValue);
    static std::string GetSSID();
};

}  // namespace host
