/*
 * Gives the scripts the three channel getters as static functions of a ChannelDefines class; each
 * call runs the C++ getter again, so no value is stored on the Lua side.
 */
#include "host/boot/ChannelDefinesLua.h"

#include "host/boot/ChannelDefines.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterChannelDefines(lua::State& s) {
    lua::Class<ChannelDefines>(s, "ChannelDefines", "The build's distribution channel.")
        .Constructor<>("An instance; every member is static.")
        .Static("GetChannelID", &ChannelDefines::GetChannelID, "The channel's id.")
        .Static("GetChannelName", &ChannelDefines::GetChannelName, "The channel's name.")
        .Static("GetRewardAdID", &ChannelDefines::GetRewardAdID,
                "The rewarded-ad unit id of the channel.");
}

}  // namespace host
