#pragma once

#include <optional>
#include <string>

namespace host {

// A key or id that identifies the game to an outside service, read from a setting.
struct SdkKey {
    const char* setting;
    const char* form;     // for the error text
    const char* pattern;  // the whole value must match
};

class SdkKeys {
  public:
    static constexpr SdkKey kAdsAppKey{"sdk.ads.app_key", "8 lowercase hexadecimal characters",
                                       "[0-9a-f]{8}"};
    static constexpr SdkKey kAttributionDevKey{"sdk.attribution.dev_key", "22 letters and digits",
                                               "[A-Za-z0-9]{22}"};
    static constexpr SdkKey kAttributionAppId{"sdk.attribution.app_id", "10 decimal digits",
                                              "[0-9]{10}"};

    // The setting's value when it has its form; otherwise an error line naming the setting
    // (never the value) and none.
    static std::optional<std::string> Read(const SdkKey& key);
};

}  // namespace host
