/*
 * Exposes ChannelDefines to Lua under the same name, with a constructor and its three getters,
 * once called for a state.
 */
#include "host/boot/ChannelDefinesLua.h"

#include "host/boot/ChannelDefines.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterChannelDefines(lua::State& s) {
    lua::Class<ChannelDefines>(s, "ChannelDefines")
        .Constructor<>()
        .Static("GetChannelID", &ChannelDefines::GetChannelID)
        .Static("GetChannelName", &ChannelDefines::GetChannelName)
        .Static("GetRewardAdID", &ChannelDefines::GetRewardAdID);
}

}  // namespace host
