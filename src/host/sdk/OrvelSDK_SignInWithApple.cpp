/*
 * Sets up the sign-in plug-in's object once and answers each login with a fixed failure; Login
 * does not depend on Init.
 */
#include "host/sdk/OrvelSDK_SignInWithApple.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace host {

void OrvelSDK_SignInWithApple::Init() {
    if (is_inited) return;
    auto* object = engine::GameObject::Create();
    engine::Object::DontDestroyOnLoad(object);
    object->SetName(receiver);
    sdk = object->AddComponent<AppleSignInPlugin>();
    gameObject = object;
    // Set last, so an exception above leaves Init repeatable.
    is_inited = true;
}

void OrvelSDK_SignInWithApple::Login(std::function<void(std::string)> cb) {
    callback = std::move(cb);
    engine::Log::Info("Sign in with Apple login Begin");
    nlohmann::json answer = {{"code", -1}, {"msg", "该平台不支持苹果账号登录"}};
    std::string text = answer.dump();
    engine::Log::Error("-Sign in with apple err call back " + text);
    // Calls a copy, because the callback may log in again and replace the stored one.
    if (auto call = callback) call(text);
}

}  // namespace host
