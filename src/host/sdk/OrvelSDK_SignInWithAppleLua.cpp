/*
 * Exposes the static Init, Login and GetOSVersion to Lua as one class; Login's callback gets its
 * JSON text before the call returns, so whatever the callback uses has to be set up before Login
 * is called.
 */
#include "host/sdk/OrvelSDK_SignInWithAppleLua.h"

#include "host/sdk/OrvelSDK_SignInWithApple.h"
#include "lua/Lua.h"

namespace host {

void RegisterOrvelSDK_SignInWithApple(lua::State& s) {
    lua::Class<OrvelSDK_SignInWithApple>(s, "OrvelSDK_SignInWithApple", "Sign in with Apple.")
        .Constructor<>("An instance; every member is static.")
        .Static("GetOSVersion", &OrvelSDK_SignInWithApple::GetOSVersion,
                "The system's version as the plug-in reports it.")
        .Static("Init", &OrvelSDK_SignInWithApple::Init,
                "Makes the plug-in's receiver object, once.")
        .Static("Login", &OrvelSDK_SignInWithApple::Login,
                {"Starts a sign-in.", {{"cb", "called with the plug-in's answer"}}});
}

}  // namespace host
