/*
 * Checks the SDK as scripts see it: which members the Lua bindings export, and how events and
 * results from the fake services arrive in script callbacks. Scripts report through note, whose
 * entries Calls returns as strings in call order. Run executes a chunk and Eval returns an
 * expression's value. The ad event tests run a frame before they compare, while account and
 * sign-in answers arrive within the call itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdLuaFixture.h"
#include "engine/core/SceneManager.h"
#include "host/sdk/OrvelSDK_SignInWithApple.h"

namespace {

using testing::ElementsAre;

class SdkLuaTest : public sdktest::AdLuaFixture {
  protected:
    // The sign-in state is static and outlasts a test. With is_inited left true by an earlier
    // test, Init could skip making the receiver. The callback is dropped in the destructor, while
    // the base fixture that runs the scripts still exists.
    SdkLuaTest() { host::OrvelSDK_SignInWithApple::is_inited = false; }
    ~SdkLuaTest() override { host::OrvelSDK_SignInWithApple::callback = nullptr; }

    // The sorted keys of a table (a class table holds its static functions).
    std::vector<std::string> Keys(const std::string& table) {
        // pairs gives the keys in no fixed order, so they are sorted before an exact comparison.
        // It lists the table's own entries, not those found through __index. The table name is
        // pasted in as Lua source.
        Run("__keys = {}; for k in pairs(" + table +
            ") do __keys[#__keys + 1] = k end; table.sort(__keys)");
        return Eval<std::vector<std::string>>("__keys").value_or(std::vector<std::string>{});
    }
};

// The lists are complete, so a newly exported function fails the test just as a lost one does.
TEST_F(SdkLuaTest, StaticClassesExportExactlyTheirListedMembers) {
    EXPECT_THAT(Keys("GameSDK"),
                ElementsAre("AFTrack", "EventCommonHeader", "EventTrack", "GetAbConfig",
                            "GetFBUserId", "GetSSID", "InitFB", "IsFBLogin", "LoginFB", "LogoutFB",
                            "LogoutFBiOS", "SetPlayerPrefs"));
    EXPECT_THAT(Keys("SDKAccount"),
                ElementsAre("GetDeviceRealNameVerifiedInfo", "Init", "IsVisitor", "NormalLogin",
                            "RealNameVerified", "SwitchAccount", "VisitAccountBind"));
    EXPECT_THAT(Keys("OrvelSDK_SignInWithApple"), ElementsAre("GetOSVersion", "Init", "Login"));
    for (const char* hidden :
         {"GameSDK.Init", "GameSDK.OnApplicationPause", "GameSDK.InitIronSource",
          "GameSDK.InitAppsFlyer", "SDKAccount.RealNameVerifiedSuccess",
          "SDKAccount.RealNameVerifiedFail", "SDKAccount._luaTbl",
          "OrvelSDK_SignInWithApple.receiver"}) {
        EXPECT_EQ(Eval<bool>(std::string(hidden) + " == nil"), true) << hidden;
    }
    // pcall returns false and then the message, and select(2, ...) keeps the message. Calling an
    // unexported name must fail as an ordinary Lua error that a script can catch.
    EXPECT_EQ(Eval<std::string>("select(2, pcall(function() GameSDK.Init() end))").value_or(""),
              "test:1: attempt to call a nil value (field 'Init')");
}

TEST_F(SdkLuaTest, AdComponentsExportExactlyTheirListedMembers) {
    for (const char* method : {"IsLoaded", "Watch", "WatchWithScene", "CreateAndLoadRewardedAd"})
        EXPECT_EQ(Eval<std::string>(std::string("type(ad.") + method + ")"), "function") << method;
    for (const char* method : {"WatchInterstitialAd", "IsLoadedInterstitial", "LoadInterstitial"})
        EXPECT_EQ(Eval<std::string>(std::string("type(inter.") + method + ")"), "function")
            << method;
    EXPECT_EQ(Eval<std::string>("ad.adPlacement .. '|' .. ad.adUnitId"), "soldier|");
    EXPECT_EQ(Eval<std::string>("inter.adPlacement .. '|' .. inter.adUnitId"), "soldier|");
    for (const char* field : {"onAdLoaded", "onAdFailedToLoad", "onAdShow", "onAdFailedToShow",
                              "onAdComplete", "onAdClose", "onEarnedReward"}) {
        // The field must give back the very function that was assigned, since Lua compares
        // functions by identity.
        EXPECT_TRUE(Run(std::string("ad.") + field + " = note; assert(ad." + field + " == note)"))
            << field;
    }
    for (const char* field : {"onAdLoaded", "onAdFailedToLoad", "onAdOpen", "onAdFailedToShow",
                              "onAdShowSucceeded", "onAdClose", "onAdClicked"}) {
        EXPECT_TRUE(
            Run(std::string("inter.") + field + " = note; assert(inter." + field + " == note)"))
            << field;
    }
    for (const char* hidden :
         {"ad.Start", "ad.Update", "ad.OnMessage", "ad.ADRewardLoadSuccess",
          "ad.RealNameVerifiedSuccess", "ad.AdLoaded", "ad.adLoaded_", "ad.earnedReward_",
          "ad.ParseLoadFailure", "inter.Start", "inter.InterstitialAdReadyEvent"}) {
        EXPECT_EQ(Eval<bool>(std::string(hidden) + " == nil"), true) << hidden;
    }
}

TEST_F(SdkLuaTest, RewardedEventsReachTheScriptCallbacks) {
    ASSERT_TRUE(Run(R"(
        ad.onAdLoaded = function() note("loaded") end
        ad.onAdShow = function() note("show") end
        ad.onAdClose = function(earned) note("close", tostring(earned)) end
        ad.onAdFailedToLoad = function(code, msg) note("failedToLoad", math.type(code), code, msg) end
        ad.onAdFailedToShow = function(...) note("failedToShow", select('#', ...)) end
    )"));
    auto& events = ads->Events();
    events.rewardedVideoAvailabilityChanged.Raise(true);
    events.rewardedVideoAdOpened.Raise();
    // Closed is raised before rewarded, yet the script gets close true, so the close callback has
    // to wait until the reward is known. Called straight from its event it would report false.
    events.rewardedVideoAdClosed.Raise();
    events.rewardedVideoAdRewarded.Raise({"soldier", "Reward", 1});
    // The text is split at the underscore into the code 3 and the message "no fill". math.type
    // tells the integer 3 from the float 3.0.
    reward->gameObject()->SendMessage("ADRewardLoadFaild", std::string("3_no fill"));
    // The error is not passed on to the script: select('#', ...) counts the arguments, nil ones
    // included, and must give 0.
    events.rewardedVideoAdShowFailed.Raise(host::AdError{509, "none"});
    engine.RunFrames(1);
    EXPECT_THAT(Calls(), ElementsAre("loaded", "show", "close true",
                                     "failedToLoad integer 3 no fill", "failedToShow 0"));

    ads->rewardedAvailable = true;
    EXPECT_EQ(Eval<bool>("ad:IsLoaded()"), true);
    // Assigning adPlacement in Lua changes the component, so both calls show the placement shop;
    // the scene name Battle does not replace it.
    ASSERT_TRUE(Run("ad.adPlacement = 'shop'; ad:Watch(); ad:WatchWithScene('Battle')"));
    EXPECT_THAT(ads->shownPlacements, ElementsAre("shop", "shop"));
}

// The argument order is the reverse of the rewarded ad's load failure: there the code comes first,
// here the text does.
TEST_F(SdkLuaTest, InterstitialFailuresGiveTextThenCode) {
    ASSERT_TRUE(Run(R"(
        inter.onAdFailedToLoad = function(text, code) note(text, math.type(code), code) end
        inter.onAdFailedToShow = function(text) note("show", text) end
        inter:LoadInterstitial()
        inter:WatchInterstitialAd()
    )"));
    ads->Events().interstitialAdLoadFailed.Raise(host::AdError{509, "no fill"});
    ads->Events().interstitialAdShowFailed.Raise(host::AdError{520, "expired"});
    engine.RunFrames(1);
    EXPECT_THAT(Calls(), ElementsAre("no fill integer 509", "show expired"));
    EXPECT_EQ(ads->interstitialLoads, 1);
    EXPECT_EQ(ads->interstitialShows, 1);
}

// Both events are raised before the frame runs, and the error in the first callback must not stop
// the second. No reward was raised, hence close false.
TEST_F(SdkLuaTest, ACallbackErrorIsLoggedAndTheOthersStillRun) {
    ASSERT_TRUE(Run(R"(
        ad.onAdShow = function() error("script bug") end
        ad.onAdClose = function(earned) note("close", tostring(earned)) end
    )"));
    ads->Events().rewardedVideoAdOpened.Raise();
    ads->Events().rewardedVideoAdClosed.Raise();
    engine.RunFrames(1);
    EXPECT_THAT(Calls(), ElementsAre("close false"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "script bug"));
}

TEST_F(SdkLuaTest, RealNameResultsReachTheAccountTableThroughTheAdComponent) {
    ASSERT_TRUE(Run(R"(
        account = {}
        function account.on_real_name_verified_callback(self, ok, msg)
            note(tostring(self == account), tostring(ok), msg)
        end
    )"));
    auto* object = reward->gameObject();
    object->SendMessage("RealNameVerifiedSuccess", std::string("before init"));  // dropped
    // From here the results go to the given table, which is also passed as self. SendMessage calls
    // through at once, so no frame is run.
    ASSERT_TRUE(Run("SDKAccount.Init(account)"));
    object->SendMessage("RealNameVerifiedSuccess", std::string("adult"));
    object->SendMessage("RealNameVerifiedFail", std::string("minor"));
    EXPECT_THAT(Calls(), ElementsAre("true true adult", "true false minor"));

    // A callback inherited through the table's metatable counts; a table without one is skipped.
    ASSERT_TRUE(Run(R"(
        local Account = {}
        Account.__index = Account
        function Account:on_real_name_verified_callback(ok, msg) note("class", tostring(ok), msg) end
        SDKAccount.Init(setmetatable({}, Account))
    )"));
    object->SendMessage("RealNameVerifiedSuccess", std::string("x"));
    // This Init replaces the earlier table. Its field holds a string, so the next result reaches
    // no callback and the list below gains no entry for y.
    ASSERT_TRUE(Run("SDKAccount.Init({ on_real_name_verified_callback = 'not a function' })"));
    object->SendMessage("RealNameVerifiedFail", std::string("y"));
    EXPECT_THAT(Calls(), ElementsAre("true true adult", "true false minor", "class true x"));
    EXPECT_EQ(Eval<bool>("SDKAccount.IsVisitor()"), true);
    EXPECT_TRUE(
        Run("SDKAccount.NormalLogin(); SDKAccount.SwitchAccount(); "
            "SDKAccount.VisitAccountBind(); SDKAccount.RealNameVerified(); "
            "SDKAccount.GetDeviceRealNameVerifiedInfo()"));
}

TEST_F(SdkLuaTest, AppleLoginAnswersAFailureAtOnce) {
    // answer is a global set by the callback. It can be read straight away because the failure is
    // delivered before Login returns.
    ASSERT_TRUE(Run(R"(
        OrvelSDK_SignInWithApple.Login(function(text) answer = json.decode(text) end)
    )"));
    EXPECT_EQ(Eval<int>("answer.code"), -1);
    EXPECT_EQ(Eval<std::string>("answer.msg"), "该平台不支持苹果账号登录");
    EXPECT_EQ(Eval<std::string>("OrvelSDK_SignInWithApple.GetOSVersion()"), "android");

    log.Clear();
    // Without a callback the failure is still written to the log as JSON text, and the nil raises
    // no error.
    ASSERT_TRUE(Run("OrvelSDK_SignInWithApple.Login(nil)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Sign in with Apple login Begin"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "-Sign in with apple err call back {\""));
}

TEST_F(SdkLuaTest, AppleInitMakesOneSurvivingReceiver) {
    ASSERT_TRUE(Run("OrvelSDK_SignInWithApple.Init(); OrvelSDK_SignInWithApple.Init()"));
    int receivers = 0;
    // The whole world is walked, so a second receiver would be counted wherever it was made.
    engine.world().ForEachComponent([&](engine::Component& c) {
        if (dynamic_cast<host::AppleSignInPlugin*>(&c)) ++receivers;
    });
    EXPECT_EQ(receivers, 1);
    auto* receiver = host::OrvelSDK_SignInWithApple::gameObject.Get();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->name(), "SDK_SignInWithApple");
    EXPECT_EQ(host::OrvelSDK_SignInWithApple::sdk.Get(),
              receiver->GetComponent<host::AppleSignInPlugin>());
    // The receiver has to outlive a change of scene. The two frames let the load take effect
    // before the handle is checked.
    engine::SceneManager::LoadScene("next", nullptr);
    engine.RunFrames(2);
    EXPECT_TRUE(host::OrvelSDK_SignInWithApple::gameObject.IsAlive());
}

TEST_F(SdkLuaTest, FacebookCallsFromScripts) {
    EXPECT_EQ(Eval<bool>("GameSDK.GetFBUserId() == nil"), true);
    ASSERT_TRUE(Run(R"(
        GameSDK.LoginFB(function(raw) note("ok", raw) end, function(text) note("fail", text) end)
    )"));
    facebook->Complete(host::FacebookLoginResult{"", true, "cancel-raw"});
    EXPECT_THAT(Calls(), ElementsAre("fail cancel-raw"));

    facebook->loggedIn = true;
    facebook->token = host::FacebookAccessToken{"42", "t"};
    EXPECT_EQ(Eval<std::string>("GameSDK.GetFBUserId()"), "42");
    EXPECT_EQ(Eval<bool>("GameSDK.IsFBLogin()"), true);
    // This test asks the fake for no extra checks after the logout, so the callback runs within
    // the call, and it gets no arguments.
    ASSERT_TRUE(Run("GameSDK.LogoutFBiOS(function(...) note('out', select('#', ...)) end)"));
    EXPECT_THAT(Calls(), ElementsAre("fail cancel-raw", "out 0"));

    ASSERT_TRUE(Run("GameSDK.AFTrack('Game_open', 10); GameSDK.SetPlayerPrefs('k', 'v')"));
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].first, "Game_open_1");
}

}  // namespace
