#pragma once

#include <string>

namespace host {

// Constants of the distribution channel.
class ChannelDefines {
  public:
    static std::string GetChannelID();
    // Empty in this channel: the boot sets no channel global.
    static std::string GetChannelName();
    static std::string GetRewardAdID();
};

}  // namespace host
