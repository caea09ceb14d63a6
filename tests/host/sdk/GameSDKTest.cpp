/*
 * GameSDK is tested against recording fakes for ads, attribution and Facebook, and against a
 * plug-in class registered with the Java bridge for analytics. Each test calls the static GameSDK
 * functions, then compares what reached the fakes, what was logged and what the key-value store
 * holds. Several tests loop over tables of cases within one fixture, so they reset settings,
 * records, counters or the log at the start of each round. The Facebook tests also play the
 * service's side, by completing a login or calling the stored callbacks themselves.
 */
#include "host/sdk/GameSDK.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/device/AndroidJavaBridge.h"
#include "engine/store/KeyValueStore.h"
#include "host/sdk/RangersAppLog.h"
#include "host/sdk/SdkKeys.h"
#include "support/TempFolder.h"

namespace {

using host::GameSDK;
using testing::ElementsAre;

// These pass validation: eight lower-case hexadecimal digits, twenty-two letters and digits, and
// ten decimal digits. The invalid entries in kKeyCases are mostly one small change away from them.
constexpr const char* kGoodAppKey = "85a3f0c1";
constexpr const char* kGoodDevKey = "aB3dE5fG7hJ9kL1mN3pQ5r";
constexpr const char* kGoodAppId = "1234567890";

class GameSDKTest : public sdktest::SdkFixture {
  protected:
    // Returns just the event names, and on the way checks that each event was sent without values,
    // so callers need not look at those.
    std::vector<std::string> SentEvents() const {
        std::vector<std::string> names;
        for (const auto& [name, values] : attribution->events) {
            EXPECT_TRUE(values.empty()) << name;
            names.push_back(name);
        }
        return names;
    }
};

// Key settings

struct KeyCase {
    const char* setting;
    const char* value;  // nullptr: not set
    bool valid;
};

// Lengths are tried one short and one long, and each form also gets a character it does not allow.
// A null value leaves the setting out, which is a different case from setting it to an empty
// string.
constexpr KeyCase kKeyCases[] = {
    {"sdk.ads.app_key", "85a3f0c1", true},
    {"sdk.ads.app_key", nullptr, false},
    {"sdk.ads.app_key", "85A3F0C1", false},   // upper case
    {"sdk.ads.app_key", "85a3f0c", false},    // 7 characters
    {"sdk.ads.app_key", "85a3f0c1a", false},  // 9 characters
    {"sdk.ads.app_key", "85a3g0c1", false},   // not hexadecimal
    {"sdk.attribution.dev_key", "aB3dE5fG7hJ9kL1mN3pQ5r", true},
    {"sdk.attribution.dev_key", "aB3dE5fG7hJ9kL1mN3pQ5", false},    // 21
    {"sdk.attribution.dev_key", "aB3dE5fG7hJ9kL1mN3pQ5r7", false},  // 23
    {"sdk.attribution.dev_key", "aB3dE5fG7hJ9kL1mN3pQ-r", false},   // a dash
    {"sdk.attribution.dev_key", "", false},
    {"sdk.attribution.app_id", "1234567890", true},
    {"sdk.attribution.app_id", "123456789", false},
    {"sdk.attribution.app_id", "12345678901", false},
    {"sdk.attribution.app_id", "12345678a0", false},
    {"sdk.attribution.app_id", nullptr, false},
};

TEST_F(GameSDKTest, KeySettingsAreValidatedInTheirFormAndErrorsNameTheSetting) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string(c.setting) + " = " + (c.value ? c.value : "<unset>"));
        engine::Settings::Clear();
        for (auto [key, good] : {std::pair{"sdk.ads.app_key", kGoodAppKey},
                                 {"sdk.attribution.dev_key", kGoodDevKey},
                                 {"sdk.attribution.app_id", kGoodAppId}}) {
            // All settings but the one under test get good values, so a service that stays off can
            // only be reacting to that one.
            if (std::string(key) != c.setting) engine::Settings::Set(key, good);
        }
        if (c.value) engine::Settings::Set(c.setting, c.value);
        // The fakes and the log last for the whole test, so traces of the previous case would
        // otherwise be counted in this one.
        ads->appKeys.clear();
        attribution->inits.clear();
        attribution->starts = 0;
        log.Clear();

        GameSDK::InitIronSource();
        GameSDK::InitAppsFlyer();

        bool adsSetting = std::string(c.setting) == "sdk.ads.app_key";
        // A bad key stops only its own service. With "85A3F0C1" as the ads key, ads receives no
        // key but attribution still starts once; with a nine-digit app id it is the other way
        // round.
        EXPECT_EQ(ads->appKeys.size(), !adsSetting || c.valid ? 1u : 0u);
        EXPECT_EQ(attribution->starts, adsSetting || c.valid ? 1 : 0);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, std::string("\"") + c.setting + "\""),
                  !c.valid);
        // Unset and empty values are left out because they have no text to look for in the log.
        if (c.value && !c.valid && *c.value) {
            EXPECT_FALSE(log.Contains(c.value)) << "the log shows the key";
        }
    }
}

TEST_F(GameSDKTest, TheServicesStartWithTheirKeys) {
    engine::Settings::Set("sdk.ads.app_key", kGoodAppKey);
    engine::Settings::Set("sdk.attribution.dev_key", kGoodDevKey);
    engine::Settings::Set("sdk.attribution.app_id", kGoodAppId);
    GameSDK::InitIronSource();
    GameSDK::InitAppsFlyer();
    EXPECT_THAT(ads->appKeys, ElementsAre(kGoodAppKey));
    ASSERT_EQ(attribution->inits.size(), 1u);
    EXPECT_EQ(attribution->inits[0].first, kGoodDevKey);
    EXPECT_EQ(attribution->inits[0].second, kGoodAppId);
    EXPECT_EQ(attribution->starts, 1);

    // Both directions of the pause are passed on to the ad service, in order.
    GameSDK::OnApplicationPause(true);
    GameSDK::OnApplicationPause(false);
    EXPECT_THAT(ads->pauses, ElementsAre(true, false));
}

// Capped attribution events

struct TrackCase {
    // One row of the cap test: how often AFTrack is called, the event names expected to go out,
    // and the count left in the store.
    const char* name;
    int32_t maxCount;
    int calls;
    std::vector<std::string> sent;
    int32_t counter;
};

// A cap above 1 numbers the events, so three calls with cap 10 send Game_open_1 to Game_open_3. A
// cap of 1 sends the bare name once and ignores the next two calls. Zero and negative caps send
// nothing and leave the counter at 0.
TEST_F(GameSDKTest, AFTrackSendsAtMostTheCapPerInstallation) {
    const TrackCase cases[] = {
        {"Game_open", 10, 1, {"Game_open_1"}, 1},
        {"Game_open", 10, 3, {"Game_open_1", "Game_open_2", "Game_open_3"}, 3},
        {"Tutorial_done", 1, 3, {"Tutorial_done"}, 1},
        {"Never", 0, 2, {}, 0},
        {"Negative", -1, 2, {}, 0},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " cap " + std::to_string(c.maxCount));
        // Two cases share the name Game_open, and the count is stored under that name. Without the
        // wipe the second case would begin at Game_open_2.
        engine::KeyValueStore::Default().DeleteAll();
        attribution->events.clear();
        for (int i = 0; i < c.calls; ++i)
            GameSDK::AFTrack(c.name, c.maxCount);
        EXPECT_EQ(SentEvents(), c.sent);
        EXPECT_EQ(engine::KeyValueStore::Default().GetInt(c.name, 0), c.counter);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "af track event name =Tutorial_done"));
}

TEST_F(GameSDKTest, TheEleventhOpenSendsNothingAcrossRestarts) {
    support::TempFolder elsewhere;
    auto restart = [&] {
        // Another data folder closes the store; coming back reopens it from its file.
        engine::Application::SetFolders(elsewhere.Path(), elsewhere.Path());
        // Called for its effect alone: asking for the store while the other folder is set is what
        // makes the switch happen.
        engine::KeyValueStore::Default();
        engine::Application::SetFolders(data.Path(), data.Path());
    };
    for (int open = 1; open <= 10; ++open) {
        GameSDK::AFTrack("Game_open", 10);
        // Restarts fall after opens 4 and 8, with one more after the tenth, so the count has to
        // survive in the file both midway and at the cap.
        if (open % 4 == 0) restart();
    }
    restart();
    // Clears the log lines of the first ten opens, so the check below sees only the eleventh.
    log.Clear();
    GameSDK::AFTrack("Game_open", 10);

    ASSERT_EQ(attribution->events.size(), 10u);
    EXPECT_EQ(attribution->events.front().first, "Game_open_1");
    EXPECT_EQ(attribution->events.back().first, "Game_open_10");
    EXPECT_FALSE(log.Contains("af track event name"));
    // Reads the file through a separate store, so the value cannot come from the memory of the
    // default one. It is 10 and not 11 because a refused call does not advance the counter; -1
    // would mean that the entry is missing.
    engine::KeyValueStore reopened(data / engine::KeyValueStore::kFileName);
    EXPECT_EQ(reopened.GetInt("Game_open", -1), 10);
}

TEST_F(GameSDKTest, SetPlayerPrefsStoresTheString) {
    GameSDK::SetPlayerPrefs("lang", "fr");
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("lang"), "fr");
}

// Analytics through the plug-in class

class AnalyticsTest : public GameSDKTest {
  protected:
    // Takes the place of the Java plug-in: the first two methods record their arguments as one
    // line in calls, and all three return fixed answers. "variant_b" differs from the defaults the
    // tests pass in, so a default returned by mistake would be noticed.
    AnalyticsTest() {
        using engine::JavaArgs;
        using engine::JavaValue;
        using Bridge = engine::AndroidJavaBridge;
        Bridge::RegisterStatic(host::RangersAppLog::kClassName, "onEventV3",
                               [this](const JavaArgs& a) -> JavaValue {
                                   calls.push_back("onEventV3 " + std::get<std::string>(a[0]) +
                                                   " " + std::get<std::string>(a[1]));
                                   return {};
                               });
        Bridge::RegisterStatic(host::RangersAppLog::kClassName, "getAbConfig",
                               [this](const JavaArgs& a) -> JavaValue {
                                   calls.push_back("getAbConfig " + std::get<std::string>(a[0]) +
                                                   " " + std::get<std::string>(a[1]));
                                   return std::string("variant_b");
                               });
        Bridge::RegisterStatic(host::RangersAppLog::kClassName, "getSSID",
                               [](const JavaArgs&) -> JavaValue { return std::string("ssid-7"); });
    }
    // The registered functions hold a pointer to this object, so they must be gone before it is.
    ~AnalyticsTest() override {
        engine::AndroidJavaBridge::UnregisterClass(host::RangersAppLog::kClassName);
    }

    std::vector<std::string> calls;
};

TEST_F(AnalyticsTest, EventsAndQueriesGoToThePluginWithTheirLogLines) {
    // The header is only logged: calls holds two entries at the end, and neither comes from this
    // line.
    GameSDK::EventCommonHeader(R"({"uid":1})");
    GameSDK::EventTrack("level_end", R"({"level":3})");
    EXPECT_EQ(GameSDK::GetAbConfig("shop_layout", "a"), "variant_b");
    EXPECT_EQ(GameSDK::GetSSID(), "ssid-7");

    EXPECT_THAT(calls,
                ElementsAre(R"(onEventV3 level_end {"level":3})", "getAbConfig shop_layout a"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, R"(EventCommonHeader {"uid":1})"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, R"(EventTrack level_end {"level":3})"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "GetAbConfig shop_layout:variant_b"));
}

TEST_F(AnalyticsTest, OffAndroidOrWithoutThePluginTheDefaultsAnswer) {
    // The plug-in class is still registered at this point, so the empty calls list shows that the
    // platform check alone keeps GameSDK away from it.
    engine::Application::SetPlatform(engine::RuntimePlatform::WindowsPlayer);
    GameSDK::EventTrack("x", "{}");
    EXPECT_EQ(GameSDK::GetAbConfig("k", "dflt"), "dflt");
    EXPECT_EQ(GameSDK::GetSSID(), "");
    EXPECT_TRUE(calls.empty());

    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Now the platform is right but the class is gone. The calls fail inside the bridge, and
    // GameSDK turns that into a logged error and the default instead of letting an exception out.
    engine::AndroidJavaBridge::UnregisterClass(host::RangersAppLog::kClassName);
    EXPECT_EQ(GameSDK::GetAbConfig("k", "dflt"), "dflt");
    EXPECT_NO_THROW(GameSDK::EventTrack("x", "{}"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RangersAppLog.getAbConfig failed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RangersAppLog.onEventV3 failed"));
}

// Facebook login

struct LoginCase {
    // At most one of success and failure is set in a row, and the text must reach that callback
    // exactly once while the other stays silent.
    const char* what;
    std::optional<host::FacebookLoginResult> result;
    const char* success;  // nullptr: not called
    const char* failure;
};

// The rows fix the order of the checks: a missing result first, then an error text, then
// cancellation, then an empty answer, and success only when none of these apply. For {"boom",
// true, "{}"} the failure text is therefore "boom" and not the raw "{}".
TEST_F(GameSDKTest, LoginResultsReachOneCallbackWithTheirTexts) {
    const LoginCase cases[] = {
        {"no result", std::nullopt, nullptr, "Null Response"},
        {"error", host::FacebookLoginResult{"network down", false, "{}"}, nullptr, "network down"},
        {"error wins over cancel", host::FacebookLoginResult{"boom", true, "{}"}, nullptr, "boom"},
        {"cancelled", host::FacebookLoginResult{"", true, R"({"cancelled":true})"}, nullptr,
         R"({"cancelled":true})"},
        {"empty", host::FacebookLoginResult{"", false, ""}, nullptr, "Empty Response"},
        {"success", host::FacebookLoginResult{"", false, R"({"user_id":"42"})"},
         R"({"user_id":"42"})", nullptr},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        std::vector<std::string> succeeded, failed;
        GameSDK::LoginFB([&](std::string s) { succeeded.push_back(s); },
                         [&](std::string s) { failed.push_back(s); });
        EXPECT_THAT(facebook->requestedPermissions,
                    ElementsAre("public_profile", "email", "user_friends"));
        // Completing on the test's own thread delivers at once; no frame or DoAction is needed
        // before the checks.
        facebook->Complete(c.result);

        EXPECT_EQ(succeeded,
                  c.success ? std::vector<std::string>{c.success} : std::vector<std::string>{});
        EXPECT_EQ(failed,
                  c.failure ? std::vector<std::string>{c.failure} : std::vector<std::string>{});
        // The newline tells the log entry apart from the failure text of the same words.
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Null Response\n"), !c.result.has_value());
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "FacebookLoginResult"),
                  c.result.has_value());
    }
}

TEST_F(GameSDKTest, LoginWithoutCallbacksAndResultsFromAnotherThread) {
    GameSDK::LoginFB(nullptr, nullptr);
    EXPECT_NO_THROW(facebook->Complete(host::FacebookLoginResult{"", true, "x"}));

    std::string got;
    GameSDK::LoginFB([&](std::string s) { got = s; }, nullptr);
    // Unlike a completion on the main thread, this one is only queued: got stays empty after the
    // join and is filled when DoAction runs.
    std::thread([&] { facebook->Complete(host::FacebookLoginResult{"", false, "raw"}); }).join();
    EXPECT_EQ(got, "");
    host::CallbackHelp::DoAction();
    EXPECT_EQ(got, "raw");
}

TEST_F(GameSDKTest, UserIdNeedsALoggedInUserAndAToken) {
    EXPECT_EQ(GameSDK::GetFBUserId(), std::nullopt);
    EXPECT_FALSE(GameSDK::IsFBLogin());
    // The token and the login are tried separately: a token without a login gives no id, and
    // neither does a login whose token has been removed.
    facebook->token = host::FacebookAccessToken{"42", "tok"};
    EXPECT_EQ(GameSDK::GetFBUserId(), std::nullopt);
    facebook->loggedIn = true;
    EXPECT_EQ(GameSDK::GetFBUserId(), "42");
    EXPECT_TRUE(GameSDK::IsFBLogin());
    facebook->token.reset();
    EXPECT_EQ(GameSDK::GetFBUserId(), std::nullopt);

    // The fake's delay is 0 here, so it reports the user as gone straight after LogOut.
    GameSDK::LogoutFB();
    EXPECT_EQ(facebook->logOuts, 1);
    EXPECT_EQ(facebook->appLinkClears, 1);
    EXPECT_FALSE(GameSDK::IsFBLogin());
}

TEST_F(GameSDKTest, InitLogsTheServiceCallbacks) {
    GameSDK::InitFB();
    // Set before the callback runs, because the log line reports the state at the moment of the
    // call.
    facebook->initialized = true;
    facebook->initComplete();
    facebook->hide(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "OnInitCompleteCalled IsLoggedIn='False' IsInitialized='True'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Is game shown: False"));
}

TEST_F(GameSDKTest, LogoutTaskWaitsUntilTheUserIsGoneThenCallsBack) {
    facebook->loggedIn = true;
    // The fake answers "still logged in" three times and then "out". The first check happens
    // inside LogoutFBiOS and the others once per frame, so the third frame makes the fourth check
    // and calls back.
    facebook->loggedInChecksAfterLogOut = 3;
    int called = 0;
    GameSDK::LogoutFBiOS([&] { ++called; });
    EXPECT_EQ(facebook->logOuts, 1);
    EXPECT_EQ(called, 0);
    engine.RunFrames(1);
    EXPECT_EQ(called, 0);
    engine.RunFrames(2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(log.Count("LogoutFBiOS: the user is still logged in"), 3u);
    EXPECT_EQ(log.Count("LogoutFBiOS: the user is logged out"), 1u);
    // Further frames must not call back again, which shows that the task has ended.
    engine.RunFrames(3);
    EXPECT_EQ(called, 1);

    GameSDK::LogoutFBiOS(nullptr);  // already out: ends without a callback
    EXPECT_EQ(log.Count("LogoutFBiOS: the user is logged out"), 2u);
}

}  // namespace
