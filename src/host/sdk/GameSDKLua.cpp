#include "host/sdk/GameSDKLua.h"

#include "host/sdk/GameSDK.h"
#include "lua/Lua.h"

namespace host {

// The boot's entry points (InitIronSource, InitAppsFlyer, OnApplicationPause) stay out of reach.
void RegisterGameSDK(lua::State& s) {
    lua::Class<GameSDK>(s, "GameSDK")
        .Constructor<>()
        .Static("AFTrack", &GameSDK::AFTrack)
        .Static("EventCommonHeader", &GameSDK::EventCommonHeader)
        .Static("EventTrack", &GameSDK::EventTrack)
        .Static("GetAbConfig", &GameSDK::GetAbConfig)
        .Static("GetFBUserId", &GameSDK::GetFBUserId)
        .Static("GetSSID", &GameSDK::GetSSID)
        .Static("InitFB", &GameSDK::InitFB)
        .Static("IsFBLogin", &GameSDK::IsFBLogin)
        .Static("LoginFB", &GameSDK::LoginFB)
        .Static("LogoutFB", &GameSDK::LogoutFB)
        .Static("LogoutFBiOS", &GameSDK::LogoutFBiOS)
        .Static("SetPlayerPrefs", &GameSDK::SetPlayerPrefs);
}

}  // namespace host
