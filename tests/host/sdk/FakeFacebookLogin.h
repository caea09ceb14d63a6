#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/sdk/services/FacebookLoginService.h"

namespace host {

// A Facebook login that tests drive: a login waits until the test calls Complete; the log-in
// state and the token are its fields. After LogOut it still reports the user logged in for
// `loggedInChecksAfterLogOut` more IsLoggedIn() calls, as a slow real log-out does.
class FakeFacebookLogin : public FacebookLoginService {
  public:
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) override {
        initComplete = std::move(onInitComplete);
        hide = std::move(onHide);
    }
    bool IsInitialized() override { return initialized; }
    bool IsLoggedIn() override {
        if (!loggedIn || loggedInChecksLeft == 0) return loggedIn;
        if (--loggedInChecksLeft == 0) loggedIn = false;
        return true;
    }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback callback) override {
        requestedPermissions = permissions;
        pending = std::move(callback);
    }
    void LogOut() override {
        ++logOuts;
        loggedInChecksLeft = loggedInChecksAfterLogOut;
        if (loggedInChecksLeft == 0) loggedIn = false;
    }
    void ClearAppLink() override { ++appLinkClears; }
    std::optional<FacebookAccessToken> CurrentAccessToken() override { return token; }

    // Answers the pending login.
    void Complete(const std::optional<FacebookLoginResult>& result) {
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) callback(result);
    }

    std::function<void()> initComplete;
    std::function<void(bool)> hide;
    LoginCallback pending;
    std::vector<std::string> requestedPermissions;
    std::optional<FacebookAccessToken> token;
    bool initialized = false;
    bool loggedIn = false;
    int loggedInChecksAfterLogOut = 0;
    int loggedInChecksLeft = 0;
    int logOuts = 0;
    int appLinkClears = 0;
};

}  // namespace host
