#include "host/sdk/OrvelSDK_SignInWithAppleLua.h"

#include "host/sdk/OrvelSDK_SignInWithApple.h"
#include "lua/Lua.h"

namespace host {

void RegisterOrvelSDK_SignInWithApple(lua::State& s) {
    lua::Class<OrvelSDK_SignInWithApple>(s, "OrvelSDK_SignInWithApple")
        .Constructor<>()
        .Static("GetOSVersion", &OrvelSDK_SignInWithApple::GetOSVersion)
        .Static("Init", &OrvelSDK_SignInWithApple::Init)
        .Static("Login", &OrvelSDK_SignInWithApple::Login);
}

}  // namespace host
