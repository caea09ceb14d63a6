/*
 * Routes the game's calls to the outside services, with SdkServices, FacebookSDK and RangersAppLog
 * doing the work. What is decided here is small: whether the keys allow a service to start,
 * whether an attribution event is still under its cap, and when an asynchronous logout is
 * finished. The event counts live in the key-value store, so they outlast the process.
 */
#include "host/sdk/GameSDK.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "host/boot/Coroutines.h"
#include "host/sdk/FacebookSDK.h"
#include "host/sdk/RangersAppLog.h"
#include "host/sdk/SdkKeys.h"
#include "host/sdk/services/SdkServices.h"

namespace host {

void GameSDK::InitIronSource() {
    auto appKey = SdkKeys::Read(SdkKeys::kAdsAppKey);
    if (!appKey) {
        engine::Log::Error("GameSDK: the advertising mediation is not started");
        return;
    }
    SdkServices::Ads().Init(*appKey);
}

void GameSDK::InitAppsFlyer() {
    auto devKey = SdkKeys::Read(SdkKeys::kAttributionDevKey);
    auto appId = SdkKeys::Read(SdkKeys::kAttributionAppId);
    // Both settings are needed; with one missing, neither InitSDK nor StartSDK is called.
    if (!devKey || !appId) {
        engine::Log::Error("GameSDK: the attribution service is not started");
        return;
    }
    auto& attribution = SdkServices::Attribution();
    attribution.InitSDK(*devKey, *appId);
    attribution.StartSDK();
}

void GameSDK::InitFB() {
    FacebookSDK::Init();
}

void GameSDK::OnApplicationPause(bool isPaused) {
    SdkServices::Ads().OnApplicationPause(isPaused);
}

// With max_count 3 the calls send name_1, name_2 and name_3, and the fourth returns early; with
// max_count 1 the bare name is sent once. A cap of 0 or less sends nothing, since an unknown event
// starts at 0.
void GameSDK::AFTrack(const std::string& eventName, int32_t max_count) {
    auto& store = engine::KeyValueStore::Default();
    int32_t n = store.GetInt(eventName, 0);
    if (n >= max_count) return;
    // Counted before the send, so the count records attempts, whatever becomes of the event.
    store.SetInt(eventName, n + 1);
    std::string sent = max_count > 1 ? fmt::format("{0}_{1}", eventName, n + 1) : eventName;
    engine::Log::Info("af track event name =" + sent);
    SdkServices::Attribution().SendEvent(sent, {});
}

// Only logs; nothing is passed on to the analytics.
void GameSDK::EventCommonHeader(const std::string& json) {
    engine::Log::Info("EventCommonHeader {0}", json);
}

void GameSDK::EventTrack(const std::string& name, const std::string& json) {
    engine::Log::Warning("EventTrack {0} {1}", name, json);
    RangersAppLog::OnEventV3(name, json);
}

std::string GameSDK::GetAbConfig(const std::string& key, const std::string& defaultValue) {
    std::string value = RangersAppLog::GetAbConfig(key, defaultValue);
    engine::Log::Info("GetAbConfig {0}:{1}", key, value);
    return value;
}

std::string GameSDK::GetSSID() {
    return RangersAppLog::GetSSID();
}

void GameSDK::LoginFB(std::function<void(std::string)> success,
                      std::function<void(std::string)> failed) {
    FacebookSDK::Login(std::move(success), std::move(failed));
}

void GameSDK::LogoutFB() {
    FacebookSDK::Logout();
}

void GameSDK::LogoutFBiOS(std::function<void()> callback) {
    Coroutines::Run(_LogoutTask(std::move(callback)));
}

// Takes the callback by value so that the coroutine frame owns it across the waits.
engine::Task GameSDK::_LogoutTask(std::function<void()> callback) {
    SdkServices::Facebook().LogOut();
    // Polls once per frame; if the service reports no user straight away, the callback runs
    // without a wait.
    while (SdkServices::Facebook().IsLoggedIn()) {
        engine::Log::Info("LogoutFBiOS: the user is still logged in");
        co_await engine::WaitForEndOfFrame{};
    }
    engine::Log::Info("LogoutFBiOS: the user is logged out");
    if (callback) callback();
    co_await engine::NextFrame{};
}

std::optional<std::string> GameSDK::GetFBUserId() {
    return FacebookSDK::GetFBUserId();
}

bool GameSDK::IsFBLogin() {
    return FacebookSDK::IsLogin();
}

// Writes to the same store in which AFTrack counts under bare event names, so keep the two sets of
// names apart.
void GameSDK::SetPlayerPrefs(const std::string& key, const std::string& value) {
    engine::KeyValueStore::Default().SetString(key, value);
}

}  // namespace host
