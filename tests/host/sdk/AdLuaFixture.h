#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/core/GameObject.h"
#include "host/script/EngineHandles.h"
#include "host/sdk/GameSDKLua.h"
#include "host/sdk/InterstitialAd.h"
#include "host/sdk/InterstitialAdLua.h"
#include "host/sdk/OrvelSDK_SignInWithAppleLua.h"
#include "host/sdk/RewardAd.h"
#include "host/sdk/RewardAdLua.h"
#include "host/sdk/SDKAccountLua.h"
#include "lua/Lua.h"

namespace sdktest {

// The five exports on a fresh state, a started RewardAd and InterstitialAd as the globals `ad`
// and `inter`, and `note(...)`, which appends its arguments joined by spaces to `calls`.
class AdLuaFixture : public SdkFixture {
  protected:
    AdLuaFixture() {
        state.OpenBaseLibraries();
        state.OpenExtendedLibraries();
        for (auto reg : {&host::RegisterGameSDK, &host::RegisterSDKAccount,
                         &host::RegisterOrvelSDK_SignInWithApple, &host::RegisterRewardAd,
                         &host::RegisterInterstitialAd})
            reg(state);
        MakeAds();
        Run("calls = {}; function note(...) calls[#calls + 1] = table.concat({...}, ' ') end");
    }

    // New components on a new object, started (subscribed to the service installed now).
    void MakeAds() {
        auto* object = engine::GameObject::Create("Ads");
        reward = object->AddComponent<host::RewardAd>();
        inter = object->AddComponent<host::InterstitialAd>();
        engine.RunFrames(1);
        lua::SetGlobal(state, "ad", engine::Ref<host::RewardAd>(reward));
        lua::SetGlobal(state, "inter", engine::Ref<host::InterstitialAd>(inter));
    }

    bool Run(const std::string& code) { return state.DoString(code, "=test"); }
    template <class T>
    std::optional<T> Eval(const std::string& expression) {
        if (!Run("__result = " + expression)) return std::nullopt;
        return lua::GetGlobal<T>(state, "__result");
    }
    std::vector<std::string> Calls() {
        return Eval<std::vector<std::string>>("calls").value_or(std::vector<std::string>{"<none>"});
    }

    lua::State state;
    host::RewardAd* reward = nullptr;
    host::InterstitialAd* inter = nullptr;
};

}  // namespace sdktest
