#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host {

// The answer to a login request.
struct FacebookLoginResult {
    std::string error;  // empty unless the login failed
    bool cancelled = false;
    std::string rawResult;  // the service's answer as it came, with the access token

    // For the log: the raw answer is given by its size only, since it carries the token.
    std::string ToString() const;
};

struct FacebookAccessToken {
    std::string userId;
    std::string tokenString;
};

// Facebook login. Called on the main thread; its callbacks run on the main thread too.
class FacebookLoginService {
  public:
    using LoginCallback = std::function<void(const std::optional<FacebookLoginResult>&)>;

    virtual ~FacebookLoginService() = default;

    // `onHide` is told whether the game is shown when the service's own interface covers or
    // uncovers it.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHide) = 0;
    virtual bool IsInitialized() = 0;
    virtual bool IsLoggedIn() = 0;
    // Answers through `callback` later; no result at all (none) is possible.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          LoginCallback callback) = 0;
    virtual void LogOut() = 0;
    virtual void ClearAppLink() = 0;
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() = 0;
};

}  // namespace host
