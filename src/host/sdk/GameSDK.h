#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/task/Task.h"

namespace host {

// The facade over the outside services: advertising mediation (start, pause), install
// attribution (start, capped events), Facebook login, and analytics with remote A/B
// configuration. Main thread.
class GameSDK {
  public:
    // The boot's, in this order, before the resource system and the Lua bridge start. A key
    // setting that is missing or malformed is logged and leaves its service unstarted.
    static void InitIronSource();
    static void InitAppsFlyer();
    static void InitFB();
    // On every pause and resume.
    static void OnApplicationPause(bool isPaused);

    // Sends `eventName` at most `max_count` times per installation, counting in the engine's
    // key-value store under the bare name; with a cap above 1 the sent name carries the count
    // ("Game_open_3").
    static void AFTrack(const std::string& eventName, int32_t max_count);

    static void EventCommonHeader(const std::string& json);
    static void EventTrack(const std::string& name, const std::string& json);
    static std::string GetAbConfig(const std::string& key, const std::string& defaultValue);
    static std::string GetSSID();

    static void LoginFB(std::function<void(std::string)> success,
                        std::function<void(std::string)> failed);
    static void LogoutFB();
    // Logs out, waits for the service to report no user, then calls `callback`.
    static void LogoutFBiOS(std::function<void()> callback);
    static std::optional<std::string> GetFBUserId();
    static bool IsFBLogin();

    static void SetPlayerPrefs(const std::string& key, const std::string& value);

  private:
    static engine::Task _LogoutTask(std::function<void()> callback);
};

}  // namespace host
