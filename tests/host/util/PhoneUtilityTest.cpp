#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/SystemInfo.h"
#include "engine/device/Clipboard.h"
#include "engine/device/LocalNotifications.h"
#include "engine/store/KeyValueStore.h"
#include "host/boot/CallbackHelp.h"
#include "host/boot/GameConfig.h"
#include "host/boot/GamePrefs.h"
#include "host/util/DateTime.h"
#include "host/util/UtilityHooks.h"
#include "tests/host/util/DeviceFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::JavaArgs;
using engine::JavaValue;
using engine::LogLevel;
using host::GUtility;
using host::PhoneUtility;

// Lets a lambda return JavaValue instead of a plain string, which is the result type a fake
// plug-in method needs.
JavaValue Text(std::string text) {
    return text;
}

class PhoneUtilityAndroidTest : public testing_support::DeviceFixture {
  protected:
    // The base constructor has already cleared the settings when this runs, so the platform chosen
    // here stays in force.
    PhoneUtilityAndroidTest() { OnPlatform("android"); }
};

// The fake numbers its answers, so each value shows which call produced it. The call without a
// channel asks for "larkspin" and caches id-1; the call for "x" gets id-2 and leaves that cache
// alone, which is why the key below still starts with id-1.
TEST_F(PhoneUtilityAndroidTest, DeviceUDIDAsksThePluginOnceUntilCleared) {
    int issued = 0;
    std::vector<std::string> channels;
    Fake("DeviceUDID", [&](const JavaArgs& args) {
        channels.push_back(engine::AndroidJavaBridge::Arg<std::string>(args, 0, "DeviceUDID"));
        return Text("id-" + std::to_string(++issued));
    });
    Fake("ClearDeviceUDID", [](const JavaArgs&) { return JavaValue{}; });

    EXPECT_EQ(PhoneUtility::DeviceUDID(), "id-1");
    EXPECT_EQ(PhoneUtility::DeviceUDID(), "id-1");
    EXPECT_EQ(calls["DeviceUDID"], 1);
    EXPECT_EQ(PhoneUtility::DeviceUDID("x"), "id-2");  // by channel: not cached
    EXPECT_EQ(channels, (std::vector<std::string>{"larkspin", "x"}));

    GUtility::SetDeviceIdentifierSource([] { return PhoneUtility::DeviceUDID(); });
    std::string key = GUtility::Device32BitCryptKey();
    EXPECT_EQ(key.substr(0, 4), "id-1");
    // Clearing drops the cached identifier and also the key derived from it. If the key stayed, it
    // would go on starting with id-1 after the device has become id-3.
    PhoneUtility::ClearDeviceID();
    EXPECT_EQ(calls["ClearDeviceUDID"], 1);
    EXPECT_EQ(PhoneUtility::udid, "");
    EXPECT_EQ(PhoneUtility::DeviceUDID(), "id-3");
    EXPECT_EQ(GUtility::Device32BitCryptKey().substr(0, 4), "id-3");  // derived again
}

// An empty cache means that no identifier is known yet, so an empty answer is never remembered and
// each call asks the plug-in again.
TEST_F(PhoneUtilityAndroidTest, AnEmptyIdentifierIsAskedForAgain) {
    Fake("DeviceUDID", [](const JavaArgs&) { return JavaValue{}; });  // Java null
    EXPECT_EQ(PhoneUtility::DeviceUDID(), "");
    EXPECT_EQ(PhoneUtility::DeviceUDID(), "");
    EXPECT_EQ(calls["DeviceUDID"], 2);
}

TEST_F(PhoneUtilityAndroidTest, FactsAndSystemCallsGoToThePlugin) {
    struct Case {
        const char* method;
        std::function<std::string()> call;
    };
    // Method names on the plug-in side can differ from those here: MUID is answered by "IMEI".
    const Case kCases[] = {
        {"IMEI", &PhoneUtility::MUID},           {"MacAddress", &PhoneUtility::MacAddress},
        {"AndroidID", &PhoneUtility::AndroidID}, {"Country", &PhoneUtility::Country},
        {"Language", &PhoneUtility::Language},
    };
    for (const Case& c : kCases) {
        Fake(c.method, [c](const JavaArgs&) { return Text(std::string("plugin ") + c.method); });
        EXPECT_EQ(c.call(), std::string("plugin ") + c.method);
    }
    // No fake exists for this one; the answer is a fixed text that ignores the channel.
    EXPECT_EQ(PhoneUtility::IDFA("any"), "todo android");

    std::vector<std::string> copied;
    Fake("CopyToSystem", [&](const JavaArgs& a) {
        copied.push_back(engine::AndroidJavaBridge::Arg<std::string>(a, 0, "CopyToSystem"));
        return JavaValue{};
    });
    for (const char* method : {"ToSelfSetting", "FullScreenRequest"})
        Fake(method, [](const JavaArgs&) { return JavaValue{}; });
    PhoneUtility::ToSelfSetting();
    PhoneUtility::SetAndroidFullScreen();
    PhoneUtility::CopyToSystem("code 42");
    EXPECT_EQ(calls["ToSelfSetting"], 1);
    EXPECT_EQ(calls["FullScreenRequest"], 1);
    EXPECT_EQ(copied, (std::vector<std::string>{"code 42"}));

    // TryFix lives in a class of its own. The fake returns its argument, so the two checks below
    // show that both the argument and the result pass through unchanged.
    Fake(
        "TryFix",
        [](const JavaArgs& a) {
            return JavaValue{engine::AndroidJavaBridge::Arg<bool>(a, 0, "TryFix")};
        },
        PhoneUtility::kFixAndroidOCrash);
    EXPECT_TRUE(PhoneUtility::FixAndroidOCrash(true));
    EXPECT_FALSE(PhoneUtility::FixAndroidOCrash(false));
}

// The order matters. At first no plug-in class is registered at all. Once Country is faked the
// class exists, so Language fails for a missing method and Country fails because it returns an
// integer where text is expected.
TEST_F(PhoneUtilityAndroidTest, AMissingPluginClassOrMethodReachesTheCaller) {
    EXPECT_THROW(PhoneUtility::DeviceUDID(), engine::AndroidJavaException);
    EXPECT_THROW(PhoneUtility::FixAndroidOCrash(true), engine::AndroidJavaException);
    Fake("Country", [](const JavaArgs&) { return JavaValue{int32_t{7}}; });  // wrong result type
    EXPECT_THROW(PhoneUtility::Language(), engine::AndroidJavaException);
    EXPECT_THROW(PhoneUtility::Country(), engine::AndroidJavaException);
    EXPECT_THROW(PhoneUtility::SetAndroidFullScreen(), engine::AndroidJavaException);
}

TEST_F(PhoneUtilityAndroidTest, ShareMapsThePluginResultAndAMissingFileFailsFirst) {
    std::ofstream(Data() / "shot.png") << "png";
    int32_t answer = 0;
    // Captures answer by reference, so changing it below changes the result of the next share.
    Fake("ShareImageWithSystem", [&](const JavaArgs&) { return JavaValue{answer}; });
    std::vector<std::pair<int, bool>> results;
    auto record = [&](int32_t kind, bool ok) { results.emplace_back(kind, ok); };

    std::string path = (Data() / "shot.png").string();
    PhoneUtility::ShareImageWithSystem(path, "Look", record);
    answer = 3;
    PhoneUtility::ShareImageWithSystem(path, "Look", record);
    PhoneUtility::ShareImageWithSystem((Data() / "none.png").string(), "Look", record);
    PhoneUtility::ShareImageWithSystem(path, "Look", nullptr);
    // Plug-in result 0 means success and 3 means failure; the kind passed on is 1 in each case.
    // The missing file is reported as a failure without asking the plug-in, so its three calls are
    // the first, the second and the one without a callback.
    EXPECT_EQ(results, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}, {1, false}}));
    EXPECT_EQ(calls["ShareImageWithSystem"], 3);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "path is :" + path + " Look"));
}

// The plug-in may press a button on any thread. The runnable it receives only queues the callback,
// and CallbackHelp::DoAction later runs it on the main thread, so nothing is recorded until that
// call.
TEST_F(PhoneUtilityAndroidTest, AlertDialogRunsTheChosenCallbackOnTheMainThread) {
    engine::JavaRunnable yes, no;
    Fake("AlertDialog", [&](const JavaArgs& a) {
        EXPECT_EQ(engine::AndroidJavaBridge::Arg<std::string>(a, 0, "AlertDialog"), "Quit?");
        EXPECT_EQ(engine::AndroidJavaBridge::Arg<std::string>(a, 3, "AlertDialog"), "Stay");
        yes = engine::AndroidJavaBridge::Arg<engine::JavaRunnable>(a, 4, "AlertDialog");
        no = engine::AndroidJavaBridge::Arg<engine::JavaRunnable>(a, 5, "AlertDialog");
        return JavaValue{};
    });
    std::vector<std::string> pressed;
    bool onMain = false;
    PhoneUtility::AlertDialog(
        "Quit?", "Really?", "Quit", "Stay",
        [&] {
            pressed.push_back("yes");
            onMain = engine::MainThreadQueue::IsMainThread();
        },
        nullptr);
    // Must stop the test on failure, since the thread below calls yes.
    ASSERT_TRUE(yes);
    EXPECT_FALSE(no);                    // no callback: a null runnable
    std::thread([&] { yes(); }).join();  // the plug-in's own thread
    EXPECT_TRUE(pressed.empty());
    host::CallbackHelp::DoAction();  // as Game does every frame
    EXPECT_EQ(pressed, (std::vector<std::string>{"yes"}));
    EXPECT_TRUE(onMain);
}

TEST_F(PhoneUtilityAndroidTest, ForceQuitSavesThePreferencesFirst) {
    bool savedBeforeQuit = false;
    Fake("ForceQuit", [&](const JavaArgs&) {
        // The fake looks for the file while the quit call is running. The data folder starts out
        // empty, so a file found here was saved by ForceQuit before it reached the plug-in.
        savedBeforeQuit = fs::exists(Data() / "preferences");
        return JavaValue{};
    });
    PhoneUtility::ForceQuit();
    EXPECT_TRUE(savedBeforeQuit);
    // On Android the plug-in does the quitting, and the engine gets no quit request.
    EXPECT_FALSE(engine::Application::QuitRequested());
}

class PhoneUtilityOtherTest : public testing_support::DeviceFixture {
  protected:
    PhoneUtilityOtherTest() { OnPlatform("other"); }
    // ForceQuit leaves a quit request in the engine on this branch, and the base fixture does not
    // clear it, so it would carry over into later tests.
    ~PhoneUtilityOtherTest() override { engine::Application::ClearQuitRequest(); }
};

// Off Android the channel plays no part: "x" and the default give the same identifier. The value
// for a named channel is built on each call, so a suffix stored later shows at once. The log line
// is written even when there is no suffix.
TEST_F(PhoneUtilityOtherTest, DeviceUDIDIsTheEngineIdentifierAndTheStoredSuffix) {
    const std::string engineId = engine::SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(PhoneUtility::DeviceUDID("x"), engineId);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "pref_win_did="));

    engine::KeyValueStore::Default().SetString(PhoneUtility::kWinDidKey, "-second");
    log.Clear();
    EXPECT_EQ(PhoneUtility::DeviceUDID("x"), engineId + "-second");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "pref_win_did=-second"));
    EXPECT_EQ(PhoneUtility::DeviceUDID(), engineId + "-second");
    PhoneUtility::ClearDeviceID();  // no plug-in needed here
    EXPECT_EQ(PhoneUtility::udid, "");
}

// No fake is registered here, so a call that tried to reach the plug-in would find no class to
// answer it.
TEST_F(PhoneUtilityOtherTest, FixedAnswersAndNoPluginCalls) {
    for (auto call : {&PhoneUtility::MUID, &PhoneUtility::MacAddress, &PhoneUtility::AndroidID,
                      &PhoneUtility::Country, &PhoneUtility::Language})
        EXPECT_EQ(call(), "editor");
    EXPECT_EQ(PhoneUtility::IDFA("c"), "editor");
    EXPECT_FALSE(PhoneUtility::FixAndroidOCrash(true));
    engine::Clipboard::SetText("before");
    PhoneUtility::CopyToSystem("after");
    // CopyToSystem leaves the clipboard alone on this branch.
    EXPECT_EQ(engine::Clipboard::Text(), "before");
    PhoneUtility::ToSelfSetting();
    PhoneUtility::SetAndroidFullScreen();
    bool called = false;
    PhoneUtility::AlertDialog(
        "t", "m", "y", "n", [&] { called = true; }, nullptr);
    std::ofstream(Data() / "shot.png") << "png";
    PhoneUtility::ShareImageWithSystem((Data() / "shot.png").string(), "t",
                                       [&](int, bool) { called = true; });
    // The dialog and the share drop their callbacks altogether. Code that waits for one of them
    // would wait forever on this platform.
    engine.RunFrames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(PhoneUtility::GetLightGameDid(), "");
    EXPECT_EQ(PhoneUtility::GetSchemaUrl(), "");
    PhoneUtility::ForceQuit();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(PhoneUtilityOtherTest, WifiPermissionsAndBackKey) {
    for (auto [setting, wifi] : {std::pair{"lan", true}, {"carrier", false}, {"none", false}}) {
        engine::Settings::Set("net.reachability", setting);
        EXPECT_EQ(PhoneUtility::IsPlayWithWifi(), wifi) << setting;
    }
    EXPECT_TRUE(PhoneUtility::HasReadWritePermission());
    engine::Settings::Set("device.deny_permissions", "android.permission.WRITE_EXTERNAL_STORAGE");
    EXPECT_FALSE(PhoneUtility::HasReadWritePermission());
    PhoneUtility::RequestReadWritePermission();
    EXPECT_FALSE(PhoneUtility::HasReadWritePermission());

    int pressed = 0;
    PhoneUtility::RegistOnAndroidBackKey([&] { ++pressed; });
    ASSERT_TRUE(host::AndroidBackKey::handler);
    host::AndroidBackKey::handler();
    EXPECT_EQ(pressed, 1);
    PhoneUtility::RegistOnAndroidBackKey(nullptr);
    EXPECT_FALSE(host::AndroidBackKey::handler);
}

TEST_F(PhoneUtilityOtherTest, ClearArchiveDeletesOnlyTheFile) {
    host::GamePrefs::SetString("lang", "fr");
    ASSERT_TRUE(host::GamePrefs::Save());
    const fs::path file = Data() / "preferences";
    ASSERT_TRUE(fs::exists(file));
    PhoneUtility::ClearArchive();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Clear Archive Success! File:" + file.string()));
    EXPECT_EQ(host::GamePrefs::GetString("lang", ""), "fr");  // memory keeps them
    PhoneUtility::ClearArchive();                             // nothing left to delete
    // The values are still in memory, so the next save writes the file again. Deleting the archive
    // does not by itself reset the preferences of a running game.
    ASSERT_TRUE(host::GamePrefs::Save());
    EXPECT_TRUE(fs::exists(file));
    // Preferences in memory outlive the test, so the changed value is replaced here.
    host::GamePrefs::SetString("lang", "");
}

// Local time of the tests: two hours east of UTC, without daylight saving.
class NotificationTest : public PhoneUtilityOtherTest {
  protected:
    NotificationTest() {
        // Copied into a string, because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
        // POSIX zone strings count westwards, so "-2" means two hours ahead of UTC. tzset makes
        // the C library read the new value.
        setenv("TZ", "XYZ-2", 1);
        tzset();
        // 2024-05-06 14:10:00 local.
        host::DateTime::SetClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1714997400)); });
        PhoneUtility::RegisterNotificationChannel();
    }
    ~NotificationTest() override {
        host::DateTime::SetClock(nullptr);
        if (oldTz_)
            setenv("TZ", oldTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // Turns a local time in May 2024 into a time point without using the code under test. Midnight
    // is 1714997400 - 51000 = 1714946400. Local(8, 15, 7) adds 1440 + 495 minutes, or 116100
    // seconds, and gives 1715062500. Days of 24 hours are exact here because the zone has no
    // daylight saving.
    static std::chrono::system_clock::time_point Local(int hour, int minute, int day = 6) {
        // Seconds of 2024-05-06 00:00 local (22:00 UTC the day before).
        int64_t midnight = 1714997400 - (14 * 60 + 10) * 60;
        return std::chrono::system_clock::time_point(
            std::chrono::seconds(midnight + ((day - 6) * 24 * 60 + hour * 60 + minute) * 60));
    }

    // Empty means that TZ was not set at all, in which case the destructor removes it instead of
    // setting it.
    std::optional<std::string> oldTz_;
};

TEST_F(NotificationTest, TheChannelAndTheFiringTimes) {
    using namespace std::chrono_literals;
    auto& service = engine::LocalNotifications::Default();
    auto channel = service.Channel(PhoneUtility::kChannelId);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->description, "Generic notifications");
    EXPECT_EQ(channel->importance, engine::NotificationImportance::High);

    // An hour of -1 means every hour at the given minute. At 14:10 the first firing for minute 30
    // is 14:30 the same day.
    int hourly = PhoneUtility::SendRepeatNotification(-1, 30, "hourly");
    int daily = PhoneUtility::SendRepeatNotification(9, 0, "daily");
    int once = PhoneUtility::SendNotification(2024, 5, 7, 8, 15, "once");
    EXPECT_GT(hourly, 0);
    EXPECT_NE(hourly, daily);

    struct Expected {
        int id;
        std::chrono::system_clock::time_point fire;
        std::chrono::seconds repeat;
        const char* text;
    };
    const Expected kExpected[] = {
        {hourly, Local(14, 30), 1h, "hourly"},
        {daily, Local(9, 0), 24h, "daily"},  // already past today: handed over as it is
        {once, Local(8, 15, 7), 0s, "once"},
    };
    auto scheduled = service.Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    for (const Expected& e : kExpected) {
        // Looked up by id, so the test does not depend on the order in which the service lists its
        // entries.
        auto it = std::find_if(scheduled.begin(), scheduled.end(),
                               [&](const auto& s) { return s.id == e.id; });
        ASSERT_NE(it, scheduled.end()) << e.text;
        EXPECT_EQ(it->channelId, PhoneUtility::kChannelId) << e.text;
        EXPECT_EQ(it->notification.title, "") << e.text;
        EXPECT_EQ(it->notification.text, e.text);
        EXPECT_EQ(it->notification.fireTime, e.fire) << e.text;
        EXPECT_EQ(it->notification.repeatInterval, e.repeat) << e.text;
    }

    PhoneUtility::CancelNotification(daily);
    EXPECT_EQ(service.Scheduled().size(), 2u);
    EXPECT_THROW(PhoneUtility::SendRepeatNotification(25, 0, "x"), std::out_of_range);
    // The whole date is checked, not just the range of each field: 30 is a valid day number, but
    // not in February.
    EXPECT_THROW(PhoneUtility::SendNotification(2024, 2, 30, 8, 0, "x"), std::out_of_range);
}

// Once the hooks are installed, GameConfig gets the identifier, time and platform for its request
// URL from the device services, and the crypt key uses the same identifier. The hooks and the
// server time offset are static, so both are put back at the end.
TEST_F(PhoneUtilityOtherTest, TheBootHooksPointAtTheDeviceServices) {
    // A stored suffix would be appended to the identifier, and the comparisons with the bare
    // engine identifier would fail.
    engine::KeyValueStore::Default().SetString(PhoneUtility::kWinDidKey, "");
    auto saved = host::GameConfig::requestSources;
    host::InstallUtilityHooks();
    const std::string udid = engine::SystemInfo::deviceUniqueIdentifier();
    GUtility::SyncTimeFromServer(1700000000);
    std::string url = host::GameConfig::MakeVersionRequestUrl();
    EXPECT_NE(url.find("&udid=" + udid + "&os="), std::string::npos) << url;
    // Leaves out the last two digits of 1700000000, so the check still holds when some seconds
    // pass between the sync and the URL.
    EXPECT_NE(url.find("&time=17000000"), std::string::npos) << url;
    OnPlatform("android");
    Fake("DeviceUDID", [](const JavaArgs&) { return Text("android-id"); });
    url = host::GameConfig::MakeVersionRequestUrl();
    // The identifier was cached on the first call; the platform folder follows the platform.
    EXPECT_NE(url.find("&udid=" + udid + "&os=android&"), std::string::npos) << url;
    // The key equals the identifier without padding or cutting, which holds only because the
    // engine's identifier is exactly 32 bytes long.
    EXPECT_EQ(GUtility::Device32BitCryptKey(), udid);
    host::GameConfig::requestSources = saved;
    GUtility::serverTimeOffset = 0;
}

}  // namespace
