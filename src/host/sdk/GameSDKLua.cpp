/*
 * Puts the part of the GameSDK facade that scripts may use into Lua: attribution and analytics
 * events, remote settings, Facebook login and the key-value store. The functions are bound by
 * pointer with no adapter between, so a changed signature in GameSDK changes at once what scripts
 * must pass and what they get back.
 */
#include "host/sdk/GameSDKLua.h"

#include "host/sdk/GameSDK.h"
#include "lua/Lua.h"

namespace host {

// The boot's entry points (InitIronSource, InitAppsFlyer, OnApplicationPause) stay out of reach.
void RegisterGameSDK(lua::State& s) {
    // AFTrack counts its sends in the engine's key-value store under the bare event name, and
    // SetPlayerPrefs writes to that same store. A key given to SetPlayerPrefs must therefore not
    // equal a tracked event's name, or it would overwrite the count that limits the sends.
    lua::Class<GameSDK>(s, "GameSDK", "Attribution, analytics and Facebook login.")
        .Constructor<>("An instance; every member is static.")
        .Static("AFTrack", &GameSDK::AFTrack,
                {"Sends an attribution event, at most a number of times per install.",
                 {"eventName", {"max_count", "sends after this many are skipped"}}})
        .Static("EventCommonHeader", &GameSDK::EventCommonHeader,
                {"Sets the fields sent with every analytics event.", {{"json", "a JSON object"}}})
        .Static(
            "EventTrack", &GameSDK::EventTrack,
            {"Sends an analytics event.", {"name", {"json", "its parameters as a JSON object"}}})
        .Static("GetAbConfig", &GameSDK::GetAbConfig,
                {"Reads a remote A/B setting.", {"key", {"defaultValue", "given when unknown"}}})
        .Static("GetFBUserId", &GameSDK::GetFBUserId,
                "The Facebook user id, or nil when nobody is logged in.")
        .Static("GetSSID", &GameSDK::GetSSID, "The analytics service's id of this install.")
        .Static("InitFB", &GameSDK::InitFB, "Starts the Facebook service.")
        .Static("IsFBLogin", &GameSDK::IsFBLogin, "Whether a Facebook user is logged in.")
        .Static("LoginFB", &GameSDK::LoginFB,
                {"Logs in with Facebook.",
                 {{"success", "called with the user id"}, {"failed", "called with the reason"}}})
        .Static("LogoutFB", &GameSDK::LogoutFB, "Logs the Facebook user out.")
        .Static("LogoutFBiOS", &GameSDK::LogoutFBiOS,
                {"Logs the Facebook user out and calls back when done.", {"callback"}})
        .Static("SetPlayerPrefs", &GameSDK::SetPlayerPrefs,
                {"Stores a value in the engine's key-value store.", {"key", "value"}});
}

}  // namespace host
