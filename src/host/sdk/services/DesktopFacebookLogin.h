#pragma once

#include <memory>
#include <optional>

#include "host/sdk/services/FacebookLoginService.h"

namespace host {

// The desktop build's Facebook login, answering from settings one frame after the request
// (through the main-thread queue), as the real service answers later:
// "sdk.facebook.login" is "success" (the default), "cancel", "error" or "none" (no result);
// "sdk.facebook.user_id" is the user who logs in ("100000000000001"); "sdk.facebook.raw_result"
// the raw answer of a success (by default a JSON object with the user id, a fresh access token
// and the granted permissions); "sdk.facebook.error" the error text ("Desktop login error").
// A success logs the user in with a fresh access token; a log-out ends it.
class DesktopFacebookLogin : public FacebookLoginService {
  public:
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) override;
    bool IsInitialized() override { return state_->initialized; }
    bool IsLoggedIn() override { return state_->token.has_value(); }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback callback) override;
    void LogOut() override { state_->token.reset(); }
    void ClearAppLink() override {}
    std::optional<FacebookAccessToken> CurrentAccessToken() override { return state_->token; }

  private:
    // Shared with the answers waiting in the main-thread queue, which may outlive the service.
    struct State {
        bool initialized = false;
        std::function<void(bool)> onHide;
        std::optional<FacebookAccessToken> token;
    };

    static std::optional<FacebookLoginResult> _Answer(State& state,
                                                      const std::vector<std::string>& permissions);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace host
