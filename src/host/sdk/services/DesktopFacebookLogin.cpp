/*
 * Simulates a Facebook login whose outcome is chosen by settings. Init and the login request both
 * post their completion to the main-thread queue, so callers are never answered inside their own
 * call. The posted tasks hold the shared state rather than the service object, and a successful
 * answer stores the token there for the login queries to read.
 */
#include "host/sdk/services/DesktopFacebookLogin.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Settings.h"
#include "host/sdk/services/RandomHex.h"

namespace host {

void DesktopFacebookLogin::Init(std::function<void()> onInitComplete,
                                std::function<void(bool)> onHide) {
    state_->onHide = std::move(onHide);
    engine::MainThreadQueue::Post([state = state_, done = std::move(onInitComplete)] {
        // Set before the callback runs, so that IsInitialized() is already true inside it.
        state->initialized = true;
        if (done) done();
    });
}

void DesktopFacebookLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    LoginCallback callback) {
    // The login page covers the game until the answer arrives.
    if (state_->onHide) state_->onHide(false);
    engine::MainThreadQueue::Post([state = state_, permissions, callback = std::move(callback)] {
        // The settings are read when the answer runs, not at the request. The game is reported
        // visible again before the callback gets the result, which is empty for "none".
        auto result = _Answer(*state, permissions);
        if (state->onHide) state->onHide(true);
        if (callback) callback(result);
    });
}

std::optional<FacebookLoginResult> DesktopFacebookLogin::_Answer(
    State& state, const std::vector<std::string>& permissions) {
    std::string kind = engine::Settings::Get("sdk.facebook.login", "success");
    FacebookLoginResult result;
    if (kind == "none") return std::nullopt;
    // A cancelled or failed login leaves state.token alone, so a user who was logged in before
    // stays logged in.
    if (kind == "cancel") {
        result.cancelled = true;
        result.rawResult = R"({"cancelled":true})";
        return result;
    }
    if (kind == "error") {
        result.error = engine::Settings::Get("sdk.facebook.error", "Desktop login error");
        return result;
    }
    if (kind != "success") {
        engine::Log::Warning(
            "Setting \"sdk.facebook.login\" must be success, cancel, error or none, not \"{0}\"; "
            "answering success",
            kind);
    }
    FacebookAccessToken token{engine::Settings::Get("sdk.facebook.user_id", "100000000000001"),
                              "EAAD" + RandomHex(24, "an access token")};
    // Built before the token is moved into the state below. All requested permissions count as
    // granted.
    nlohmann::json raw = {{"user_id", token.userId},
                          {"access_token", token.tokenString},
                          {"granted_permissions", permissions}};
    result.rawResult = engine::Settings::Get("sdk.facebook.raw_result", raw.dump());
    state.token = std::move(token);
    return result;
}

}  // namespace host
