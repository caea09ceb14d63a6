/*
 * Wraps the Facebook service behind static calls and turns one login result into exactly one of
 * two outcomes, success or failure. Login stores the callback pair, the service's answer is moved
 * to the main thread, and _OnLoginResult picks the callback and its text. The other calls ask the
 * service directly and keep no state here.
 */
#include "host/sdk/FacebookSDK.h"

#include <vector>

#include "engine/core/Log.h"
#include "host/sdk/MainThread.h"
#include "host/sdk/services/SdkServices.h"

namespace host {

namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void FacebookSDK::Init() {
    SdkServices::Facebook().Init(&_OnInitComplete, &_OnHideUnity);
}

void FacebookSDK::Login(StringCallback success, StringCallback failed) {
    // Stored before the request goes out: an answer that arrives on the main thread is handled at
    // once, possibly before Login returns.
    loginSuccAction = std::move(success);
    loginFailAction = std::move(failed);
    static const std::vector<std::string> kReadPermissions{"public_profile", "email",
                                                           "user_friends"};
    SdkServices::Facebook().LogInWithReadPermissions(
        kReadPermissions, [](const std::optional<FacebookLoginResult>& result) {
            // Captures the result by value, because from another thread the action runs after the
            // service's reference may have ended.
            RunOnMainThread([result] { _OnLoginResult(result); });
        });
}

void FacebookSDK::Logout() {
    auto& facebook = SdkServices::Facebook();
    facebook.LogOut();
    facebook.ClearAppLink();
}

std::optional<std::string> FacebookSDK::GetFBUserId() {
    auto& facebook = SdkServices::Facebook();
    if (!facebook.IsLoggedIn()) return std::nullopt;
    auto token = facebook.CurrentAccessToken();
    // A logged-in state without a token also counts as no user.
    if (!token) return std::nullopt;
    return token->userId;
}

bool FacebookSDK::IsLogin() {
    return SdkServices::Facebook().IsLoggedIn();
}

void FacebookSDK::_OnInitComplete() {
    auto& facebook = SdkServices::Facebook();
    engine::Log::Info("OnInitCompleteCalled IsLoggedIn='{0}' IsInitialized='{1}'",
                      Flag(facebook.IsLoggedIn()), Flag(facebook.IsInitialized()));
}

void FacebookSDK::_OnHideUnity(bool isGameShown) {
    engine::Log::Info("Is game shown: {0}", Flag(isGameShown));
}

void FacebookSDK::_OnLoginResult(const std::optional<FacebookLoginResult>& result) {
    if (!result) {
        engine::Log::Info("Null Response\n");
        _Answer(loginFailAction, "Null Response");
        return;
    }
    // The order decides mixed results: an error text wins over a cancel, and a cancel over an
    // empty answer, so success needs no error, no cancel and a non-empty raw result.
    if (!result->error.empty())
        _Answer(loginFailAction, result->error);
    else if (result->cancelled)
        _Answer(loginFailAction, result->rawResult);
    else if (result->rawResult.empty())
        _Answer(loginFailAction, "Empty Response");
    else
        _Answer(loginSuccAction, result->rawResult);
    engine::Log::Info(result->ToString());
}

void FacebookSDK::_Answer(const StringCallback& callback, const std::string& text) {
    // A copy: the callback may start another login, which replaces the stored one.
    if (StringCallback call = callback) call(text);
}

}  // namespace host
