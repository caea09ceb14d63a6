#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "host/sdk/services/AppleSignInPlugin.h"

namespace host {

// The scripts' entry to Sign in with Apple. This product's platform does not offer it, so
// every login is answered at once with a failure. Main thread.
class OrvelSDK_SignInWithApple {
  public:
    static inline std::string receiver = "SDK_SignInWithApple";
    static inline engine::Ref<AppleSignInPlugin> sdk;
    static inline std::function<void(std::string)> callback;
    static inline engine::Ref<engine::GameObject> gameObject;
    static inline bool is_inited = false;

    // Makes the receiver object (surviving scene loads) with the plug-in's component, once.
    static void Init();
    // Answers through `cb` within the call: {"code": -1, "msg": ...} as JSON text.
    static void Login(std::function<void(std::string)> cb);
    static std::string GetOSVersion() { return "android"; }
};

}  // namespace host
