#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/sdk/services/FacebookLoginService.h"

namespace host {

// Facebook login for the facade. Main thread; the login callbacks run on the main thread.
class FacebookSDK {
  public:
    using StringCallback = std::function<void(std::string)>;

    // The callbacks of the latest login; kept after use, replaced by the next Login.
    static inline StringCallback loginSuccAction;
    static inline StringCallback loginFailAction;

    static void Init();
    static void Login(StringCallback success, StringCallback failed);
    static void Logout();
    static std::optional<std::string> GetFBUserId();
    static bool IsLogin();

  private:
    static void _OnInitComplete();
    static void _OnHideUnity(bool isGameShown);
    static void _OnLoginResult(const std::optional<FacebookLoginResult>& result);
    static void _Answer(const StringCallback& callback, const std::string& text);
};

}  // namespace host
