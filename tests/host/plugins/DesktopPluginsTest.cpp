#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Settings.h"
#include "engine/device/AndroidJavaBridge.h"
#include "engine/device/Clipboard.h"
#include "engine/device/SystemLocale.h"
#include "host/plugins/DesktopFixAndroidOCrash.h"
#include "host/plugins/DesktopNativeExtension.h"
#include "support/TempFolder.h"

namespace {

using engine::AndroidJavaBridge;
using engine::JavaArgs;
using engine::JavaValue;

constexpr const char* kNative = host::DesktopNativeExtension::kClassName;

class DesktopPluginsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::SetFolders(data.Path(), data.Path());
        host::DesktopNativeExtension::Register();
        host::DesktopFixAndroidOCrash::Register();
    }
    void TearDown() override {
        AndroidJavaBridge::UnregisterClass(kNative);
        AndroidJavaBridge::UnregisterClass(host::DesktopFixAndroidOCrash::kClassName);
        engine::Settings::Clear();
    }

    static std::string Udid(const std::string& channel) {
        return AndroidJavaBridge::CallStatic<std::string>(kNative, "DeviceUDID", {channel});
    }

    support::TempFolder data;
};

TEST_F(DesktopPluginsTest, DeviceIdIsKeptPerChannelAcrossRunsUntilCleared) {
    std::string first = Udid("larkspin");
    // A random (version 4, variant 10) UUID.
    EXPECT_THAT(first,
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                      "[0-9a-f]{12}"));
    EXPECT_NE(Udid("other"), first);
    std::string androidId = AndroidJavaBridge::CallStatic<std::string>(kNative, "AndroidID");
    EXPECT_THAT(androidId, testing::MatchesRegex("[0-9a-f]{16}"));

    // A new run: the plug-in registered again reads the identifiers from the data folder.
    AndroidJavaBridge::UnregisterClass(kNative);
    host::DesktopNativeExtension::Register();
    EXPECT_TRUE(std::filesystem::exists(data / host::DesktopNativeExtension::kIdsFile));
    EXPECT_EQ(Udid("larkspin"), first);

    AndroidJavaBridge::CallStatic(kNative, "ClearDeviceUDID");
    std::string fresh = Udid("larkspin");
    EXPECT_NE(fresh, first);
    EXPECT_EQ(Udid("larkspin"), fresh);
    EXPECT_EQ(AndroidJavaBridge::CallStatic<std::string>(kNative, "AndroidID"), androidId);
}

TEST_F(DesktopPluginsTest, AnUnreadableIdFileIsReplaced) {
    std::ofstream(data / host::DesktopNativeExtension::kIdsFile) << "{ not json";
    engine::LogCapture capture;
    std::string id = Udid("larkspin");
    EXPECT_EQ(id.size(), 36u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "unreadable"));
    EXPECT_EQ(Udid("larkspin"), id);
}

TEST_F(DesktopPluginsTest, EveryMethodTheHostCallsIsThere) {
    struct Case {
        const char* className;
        const char* method;
        JavaArgs args;
    };
    const Case cases[] = {
        {kNative, "DeviceUDID", {std::string("larkspin")}},
        {kNative, "ClearDeviceUDID", {}},
        {kNative, "IMEI", {}},
        {kNative, "MacAddress", {}},
        {kNative, "AndroidID", {}},
        {kNative, "Country", {}},
        {kNative, "Language", {}},
        {kNative, "ToSelfSetting", {}},
        {kNative, "FullScreenRequest", {}},
        {kNative, "ForceQuit", {}},
        {kNative, "CopyToSystem", {std::string("text")}},
        {kNative,
         "AlertDialog",
         {std::string("t"), std::string("m"), std::string("y"), std::string("n"),
          engine::JavaRunnable([] {}), engine::JavaRunnable([] {})}},
        {kNative, "ShareImageWithSystem", {std::string("/nowhere"), std::string("t")}},
        {host::DesktopFixAndroidOCrash::kClassName, "TryFix", {true}},
    };
    for (const auto& c : cases) {
        EXPECT_NO_THROW(AndroidJavaBridge::Invoke(c.className, c.method, c.args)) << c.method;
    }
    engine::MainThreadQueue::Drain();
}

TEST_F(DesktopPluginsTest, StringFactsHaveTheirDesktopValues) {
    EXPECT_EQ(AndroidJavaBridge::CallStatic<std::string>(kNative, "IMEI"), "");
    EXPECT_EQ(AndroidJavaBridge::CallStatic<std::string>(kNative, "MacAddress"),
              "02:00:00:00:00:00");
    EXPECT_FALSE(AndroidJavaBridge::CallStatic<bool>(host::DesktopFixAndroidOCrash::kClassName,
                                                     "TryFix", {false}));
}

TEST_F(DesktopPluginsTest, LocaleComesFromLcAllThenLang) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    constexpr Case cases[] = {
        {"de_AT.UTF-8", "de", "AT"},
        {"pt_BR", "pt", "BR"},
        {"sr_RS@latin", "sr", "RS"},
        {"fr", "fr", ""},
        {"C", "en", "US"},
        {"POSIX", "en", "US"},
        {"", "en", "US"},
        {"C.UTF-8", "en", "US"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::SystemLocale::LanguageOf(c.locale), c.language) << c.locale;
        EXPECT_EQ(engine::SystemLocale::CountryOf(c.locale), c.country) << c.locale;
    }

    std::string savedAll = getenv("LC_ALL") ? getenv("LC_ALL") : "";
    std::string savedLang = getenv("LANG") ? getenv("LANG") : "";
    setenv("LANG", "ja_JP.UTF-8", 1);
    unsetenv("LC_ALL");
    EXPECT_EQ(AndroidJavaBridge::CallStatic<std::string>(kNative, "Language"), "ja");
    setenv("LC_ALL", "it_CH.UTF-8", 1);
    EXPECT_EQ(AndroidJavaBridge::CallStatic<std::string>(kNative, "Country"), "CH");
    EXPECT_EQ(AndroidJavaBridge::CallStatic<std::string>(kNative, "Language"), "it");
    savedAll.empty() ? unsetenv("LC_ALL") : setenv("LC_ALL", savedAll.c_str(), 1);
    savedLang.empty() ? unsetenv("LANG") : setenv("LANG", savedLang.c_str(), 1);
}

TEST_F(DesktopPluginsTest, AlertDialogPressesTheButtonTheSettingNames) {
    for (std::string answer : {"yes", "no", ""}) {
        engine::Settings::Set("device.alert_answer", answer);
        std::string pressed = "none";
        AndroidJavaBridge::CallStatic(
            kNative, "AlertDialog",
            {std::string("Quit?"), std::string("Really quit?"), std::string("Yes"),
             std::string("No"), engine::JavaRunnable([&] { pressed = "yes"; }),
             engine::JavaRunnable([&] { pressed = "no"; })});
        EXPECT_EQ(pressed, "none") << "runs from the main-thread queue, not inside the call";
        engine::MainThreadQueue::Drain();
        EXPECT_EQ(pressed, answer.empty() ? "none" : answer);
    }
}

TEST_F(DesktopPluginsTest, ClipboardShareAndQuit) {
    AndroidJavaBridge::CallStatic(kNative, "CopyToSystem", {std::string("invite code 42")});
    EXPECT_EQ(engine::Clipboard::Text(), "invite code 42");

    std::ofstream(data / "shot.png") << "png";
    EXPECT_EQ(AndroidJavaBridge::CallStatic<int32_t>(
                  kNative, "ShareImageWithSystem",
                  {(data / "shot.png").string(), std::string("My tower")}),
              0);
    EXPECT_NE(AndroidJavaBridge::CallStatic<int32_t>(
                  kNative, "ShareImageWithSystem",
                  {(data / "missing.png").string(), std::string("My tower")}),
              0);

    AndroidJavaBridge::CallStatic(kNative, "ForceQuit");
    EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
