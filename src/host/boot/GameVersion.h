#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// Constants of this build.
class GameVersion {
  public:
    // main * 10000 + sub: 2.18.4
    static constexpr int32_t code = 21804;
    static constexpr std::string_view identifier = "quendral";
    // Sent as the client id of the gateway parameter request.
    static constexpr int32_t vendor = 1;
    // Unix seconds: 2021-06-04 16:17:29 UTC.
    static constexpr int32_t buildTime = 1622823449;
};

}  // namespace host
