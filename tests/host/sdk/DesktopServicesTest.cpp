#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/device/AndroidJavaBridge.h"
#include "host/plugins/DesktopRangersAppLog.h"
#include "host/sdk/GameSDK.h"
#include "host/sdk/RangersAppLog.h"
#include "host/sdk/services/DesktopAttribution.h"
#include "host/sdk/services/DesktopFacebookLogin.h"
#include "host/sdk/services/ServiceSettings.h"
#include "host/sdk/services/TimedWorker.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;
using testing::ElementsAre;

// Parses each line as a JSON value of its own. A malformed line throws and fails the test, while a
// missing file gives an empty list, which the callers' size checks catch.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        records.push_back(Json::parse(line));
    return records;
}

class DesktopServicesTest : public sdktest::SdkFixture {
  protected:
    // The desktop services in place of the fakes.
    DesktopServicesTest() { host::SdkServices::Reset(); }
};

// A number that is none, or too large for the worker's clock, must not become a wait that
// wraps round to now.
TEST_F(DesktopServicesTest, TimingSettingsTakeFiniteSecondsAndAnyWaitStaysInTheFuture) {
    struct Case {
        const char* text;
        double seconds;
    };
    // Negative, non-numeric and non-finite texts fall back to the default of 7, and so does 1e400,
    // which is beyond the range of a double. 1e300 is finite and passes, so the worker has to cope
    // with it below.
    const Case cases[] = {{"2.5", 2.5}, {"0", 0},   {"-1", 7},    {"abc", 7},
                          {"inf", 7},   {"nan", 7}, {"1e400", 7}, {"1e300", 1e300}};
    for (const Case& c : cases) {
        engine::Settings::Set("sdk.ads.video_seconds", c.text);
        EXPECT_EQ(host::ServiceSettings::Seconds("sdk.ads.video_seconds", 7), c.seconds) << c.text;
    }
    std::atomic<int> ran{0};
    {
        host::TimedWorker worker("test");
        // The two tasks add different amounts, so the total tells which ran: 1 is the immediate
        // task alone, 10 the far one alone and 11 both.
        worker.After(1e300, [&] { ran += 10; });
        worker.After(0, [&] { ran += 1; });
        // Waits up to about a second (200 times 5 ms) for the immediate task, then 20 ms more in
        // which a wrapped long wait would show itself.
        for (int i = 0; i < 200 && ran == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Checked after the worker is destroyed, so the far task must not run during shutdown either.
    EXPECT_EQ(ran, 1);
}

TEST_F(DesktopServicesTest, AttributionWritesOneLinePerCallWithoutTheDeveloperKey) {
    engine::Settings::Set("sdk.attribution.dev_key", "aB3dE5fG7hJ9kL1mN3pQ5r");
    engine::Settings::Set("sdk.attribution.app_id", "1234567890");
    host::GameSDK::InitAppsFlyer();
    host::GameSDK::AFTrack("Game_open", 10);
    host::GameSDK::AFTrack("Tutorial", 1);

    auto records = ReadLines(data / "sdk" / host::DesktopAttribution::kFileName);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["type"], "init");
    EXPECT_EQ(records[0]["app_id"], "1234567890");
    EXPECT_EQ(records[1]["type"], "start");
    EXPECT_EQ(records[2]["type"], "event");
    // With a cap of 10 the event name gets its running number; with a cap of 1, as for Tutorial,
    // the name stays bare.
    EXPECT_EQ(records[2]["name"], "Game_open_1");
    EXPECT_EQ(records[2]["values"], Json::object());
    EXPECT_EQ(records[3]["name"], "Tutorial");
    for (const Json& r : records)
        EXPECT_TRUE(r["time"].is_number_integer());
    // Searches the raw text rather than the parsed fields, so the key would be found wherever in
    // the file it was written.
    std::ifstream in(data / "sdk" / host::DesktopAttribution::kFileName);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find("aB3dE5fG7hJ9kL1mN3pQ5r"), std::string::npos);
}

class DesktopAnalyticsTest : public DesktopServicesTest {
  protected:
    DesktopAnalyticsTest() { host::DesktopRangersAppLog::Register(); }
    // The bridge's registrations are static and outlive the test object, so the class has to be
    // taken out again for the tests that follow.
    ~DesktopAnalyticsTest() override {
        engine::AndroidJavaBridge::UnregisterClass(host::RangersAppLog::kClassName);
    }
};

TEST_F(DesktopAnalyticsTest, EventsAreRecordedWithTheirParameters) {
    host::GameSDK::EventTrack("level_end", R"({"level":3,"win":true})");
    // Parameters that do not parse as JSON are kept as a plain string instead of being dropped.
    host::GameSDK::EventTrack("raw", "not json");
    auto records = ReadLines(data / "sdk" / host::DesktopRangersAppLog::kEventsFile);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["label"], "level_end");
    EXPECT_EQ(records[0]["params"], Json::parse(R"({"level":3,"win":true})"));
    EXPECT_EQ(records[1]["params"], "not json");
}

// The requested key is appended to the "sdk.analytics.ab_config." prefix; without such a setting
// the caller's default comes back.
TEST_F(DesktopAnalyticsTest, AbConfigComesFromTheSettingsMap) {
    engine::Settings::Set("sdk.analytics.ab_config.shop_layout", "grid");
    EXPECT_EQ(host::GameSDK::GetAbConfig("shop_layout", "list"), "grid");
    EXPECT_EQ(host::GameSDK::GetAbConfig("unknown", "list"), "list");
}

TEST_F(DesktopAnalyticsTest, TheSsidIsStableAcrossCallsAndRuns) {
    std::string first = host::GameSDK::GetSSID();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(host::GameSDK::GetSSID(), first);
    // Registering the class afresh plays the part of a new run. The id must come back the same,
    // while a change of data folder below must yield a different one.
    engine::AndroidJavaBridge::UnregisterClass(host::RangersAppLog::kClassName);
    host::DesktopRangersAppLog::Register();
    EXPECT_EQ(host::GameSDK::GetSSID(), first);

    support::TempFolder other;
    engine::Application::SetFolders(other.Path(), other.Path());
    EXPECT_NE(host::GameSDK::GetSSID(), first);  // another installation
}

struct DesktopLoginCase {
    const char* setting;  // sdk.facebook.login
    const char* success;  // nullptr: not called
    const char* failure;
    bool loggedIn;
};

TEST_F(DesktopServicesTest, FacebookAnswersFromSettingsOneFrameLater) {
    const DesktopLoginCase cases[] = {
        {"success", "raw-ok", nullptr, true},
        {"cancel", nullptr, R"({"cancelled":true})", false},
        {"error", nullptr, "Desktop login error", false},
        {"none", nullptr, "Null Response", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // The login state carries over between cases: without this, the user from "success" would
        // still be logged in when "cancel" expects false.
        host::GameSDK::LogoutFB();
        engine::Settings::Set("sdk.facebook.login", c.setting);
        engine::Settings::Set("sdk.facebook.raw_result", "raw-ok");
        std::vector<std::string> ok, failed;
        host::GameSDK::LoginFB([&](std::string s) { ok.push_back(s); },
                               [&](std::string s) { failed.push_back(s); });
        // Even an answer known in advance must not arrive inside LoginFB, so callers see the same
        // order of events as with a real dialog.
        EXPECT_TRUE(ok.empty() && failed.empty());
        engine.RunFrames(1);
        EXPECT_EQ(ok, c.success ? std::vector<std::string>{c.success} : std::vector<std::string>{});
        EXPECT_EQ(failed,
                  c.failure ? std::vector<std::string>{c.failure} : std::vector<std::string>{});
        EXPECT_EQ(host::GameSDK::IsFBLogin(), c.loggedIn);
    }
}

TEST_F(DesktopServicesTest, FacebookSuccessLogsAUserInWithAToken) {
    engine::Settings::Set("sdk.facebook.user_id", "777");
    host::GameSDK::InitFB();
    engine.RunFrames(1);
    EXPECT_TRUE(log.Contains("OnInitCompleteCalled IsLoggedIn='False' IsInitialized='True'"));

    std::string raw;
    // No raw_result is set in this test, so the service builds the answer itself from the user id,
    // permissions and token.
    host::GameSDK::LoginFB([&](std::string s) { raw = s; }, nullptr);
    engine.RunFrames(1);
    Json answer = Json::parse(raw);
    EXPECT_EQ(answer["user_id"], "777");
    EXPECT_THAT(answer["granted_permissions"],
                ElementsAre("public_profile", "email", "user_friends"));
    auto token = host::SdkServices::Facebook().CurrentAccessToken();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(answer["access_token"], token->tokenString);
    EXPECT_EQ(host::GameSDK::GetFBUserId(), "777");
    EXPECT_TRUE(log.Contains("Is game shown: False"));
    EXPECT_TRUE(log.Contains("Is game shown: True"));
    EXPECT_FALSE(log.Contains(token->tokenString)) << "the token reached the log";

    host::GameSDK::LogoutFB();
    EXPECT_FALSE(host::GameSDK::IsFBLogin());
    EXPECT_EQ(host::GameSDK::GetFBUserId(), std::nullopt);
}

}  // namespace
