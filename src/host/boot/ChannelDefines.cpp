/*
 * Supplies the channel's constants as fixed strings, returned by value so callers own them.
 */
#include "host/boot/ChannelDefines.h"

namespace host {

std::string ChannelDefines::GetChannelID() {
    return "quendral";
}

std::string ChannelDefines::GetChannelName() {
    return {};
}

std::string ChannelDefines::GetRewardAdID() {
    return {};
}

}  // namespace host
