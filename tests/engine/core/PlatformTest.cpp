/*
 * Checks engine state that is reached through static calls: settings read from JSON, application
 * folders and platform, device facts, injected keys, and frame timing. Because that state outlives
 * a single test, the fixture resets settings, folders and pacing afterwards and supplies temporary
 * folders. The timing and input tests build an Engine, step it with RunFrame or RunFrames, and
 * then read Time and Input, which move on with those frames. An Engine built without a clock steps
 * 1/60 s per frame however long the frame took, while one given a WallClock waits in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::Settings;

class Platform : public ::testing::Test {
  protected:
    // Settings and Application are static, so a platform name, a folder or a frame-rate target set
    // by one test would otherwise still be in force in the next.
    void TearDown() override {
        Settings::Clear();
        Application::SetFolders({}, {});
        Application::SetTargetFrameRate(-1);
        Application::SetVSyncCount(0);
    }
    // An existing folder is accepted and not emptied; what makes it fresh is tmp_, since gtest
    // builds a new fixture object for each test. The same name twice in one test gives the same
    // folder.
    fs::path FreshFolder(const char* name) const {
        fs::create_directories(tmp_ / name);
        return tmp_ / name;
    }

    support::TempFolder tmp_;
};

TEST_F(Platform, SettingsFromFileAndOverrides) {
    fs::path file = FreshFolder("settings") / "settings.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadFile opens it.
    std::ofstream(file)
        << R"({"platform": "ios", "gateway": {"url": "http://127.0.0.1:1", "retries": 3}})";
    ASSERT_TRUE(Settings::LoadFile(file));
    // Nested objects are flattened into dotted keys and numbers come back as text, so retries 3
    // inside gateway reads as "3" under "gateway.retries".
    EXPECT_EQ(Settings::Get("gateway.url"), "http://127.0.0.1:1");
    EXPECT_EQ(Settings::Get("gateway.retries"), "3");
    EXPECT_EQ(Settings::Get("missing", "fallback"), "fallback");
    // The first '=' ends the key and later ones belong to the value, so a URL with a query-like
    // tail survives. Text with no '=' is refused.
    EXPECT_TRUE(Settings::ApplyOverride("gateway.url=http://x/a=b"));
    EXPECT_EQ(Settings::Get("gateway.url"), "http://x/a=b");
    EXPECT_FALSE(Settings::ApplyOverride("novalue"));
    // An absent file counts as a successful load, whereas one that exists but does not hold usable
    // settings fails.
    EXPECT_TRUE(Settings::LoadFile(file.parent_path() / "absent.json"));

    // Valid JSON, but an array at the top has no keys to flatten, so the load must fail.
    std::ofstream(file) << "[1, 2]";
    EXPECT_FALSE(Settings::LoadFile(file));
    // Deep enough that flattening it would overflow the stack.
    std::ofstream(file) << R"({"a": )" << std::string(100000, '[') << std::string(100000, ']')
                        << "}";
    EXPECT_FALSE(Settings::LoadFile(file));
}

TEST_F(Platform, PlatformIsASettingDefaultingToAndroid) {
    EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::Android);
    Settings::Set("platform", "IPhonePlayer");
    EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::IPhonePlayer);
    // SetPlatform writes the same "platform" setting that Platform() reads, so the two routes
    // cannot disagree.
    Application::SetPlatform(engine::RuntimePlatform::WindowsEditor);
    EXPECT_EQ(Settings::Get("platform"), "WindowsEditor");
    EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::WindowsEditor);
}

TEST_F(Platform, FoldersAndQuit) {
    Application::SetFolders("/opt/app", "/var/data");
    EXPECT_EQ(Application::PackagedPath(), fs::path("/opt/app/packaged"));
    EXPECT_EQ(Application::BuiltinPath(), fs::path("/opt/app/builtin"));
    EXPECT_EQ(Application::PersistentDataPath(), fs::path("/var/data"));
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    // The request is a flag that stays up until it is cleared, and TearDown does not touch it, so
    // the test lowers it here.
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(Platform, DeviceIdentifierIsStableForOneDataFolder) {
    fs::path first = FreshFolder("data1");
    fs::path second = FreshFolder("data2");
    Application::SetFolders("/app", first);
    std::string id = engine::SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // Just the data folder changes here, so a different identifier shows that it depends on that
    // folder and not on the application folder or the machine alone.
    Application::SetFolders("/app", second);
    std::string other = engine::SystemInfo::deviceUniqueIdentifier();
    EXPECT_NE(other, id);
    Application::SetFolders("/app", first);
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), id) << "read back from the folder";
}

TEST_F(Platform, DeviceFacts) {
    EXPECT_GT(engine::SystemInfo::systemMemorySize(), 0);
    // The first reading came from the host; the setting must win even after that, so the host's
    // value may not be cached in its place.
    Settings::Set("device.memory_mb", "512");
    EXPECT_EQ(engine::SystemInfo::systemMemorySize(), 512);
    EXPECT_FALSE(engine::SystemInfo::deviceModel().empty());
    EXPECT_FALSE(engine::SystemInfo::processorType().empty());
    EXPECT_GE(engine::SystemInfo::processorCount(), 1);
}

TEST_F(Platform, InjectedKeysShowInTheNextFrameOnly) {
    engine::Engine engine;
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    // An injected key waits for the next frame to begin, so nothing is visible before RunFrame.
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    engine.RunFrame();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Escape));
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Space));
    engine.RunFrame();
    // The down edge lasts one frame, while GetKey stays true until a key-up has been injected and
    // a further frame has run.
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::Escape));
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    engine.RunFrame();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Escape));
}

TEST_F(Platform, FixedClockTimesAreExact) {
    engine::Engine engine;
    engine.RunFrames(3);
    EXPECT_EQ(engine::Time::frameCount(), 3);
    EXPECT_NEAR(engine::Time::time(), 3.0 / 60, 1e-6);
    EXPECT_NEAR(engine::Time::deltaTime(), 1.0 / 60, 1e-7);
    // With a scale of 0 the next three frames still run, but time() stays at 3/60 = 0.05 s while
    // the unscaled and realtime readings go on to 6/60 = 0.1 s.
    engine::Time::SetTimeScale(0);
    engine.RunFrames(3);
    EXPECT_NEAR(engine::Time::time(), 3.0 / 60, 1e-6);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_NEAR(engine::Time::unscaledTime(), 6.0 / 60, 1e-6);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 6.0 / 60, 1e-9);
    engine::Time::SetTimeScale(2);
    engine.RunFrame();
    EXPECT_NEAR(engine::Time::deltaTime(), 2.0 / 60, 1e-6);
}

// Wall time is the one reading that does not follow the fixed steps: a hundred frames take far
// less than their 1.67 s, and a pause without frames still counts.
TEST_F(Platform, WallTimeIsRealOnTheFixedClock) {
    engine::Engine engine;
    double start = engine::Time::wallTimeSinceStartup();
    engine.RunFrames(100);
    EXPECT_LT(engine::Time::wallTimeSinceStartup() - start, 1.0);
    double beforePause = engine::Time::wallTimeSinceStartup();
    // sleep_for blocks for at least the time given, so the lower bound of 0.03 s holds on a busy
    // machine too.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GE(engine::Time::wallTimeSinceStartup() - beforePause, 0.03);
    // Neither the pause nor the true speed of the frames shows here: 100 steps of 1/60 s are
    // counted and nothing else.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 100.0 / 60, 1e-9);
}

TEST_F(Platform, WallClockPacesToTheTargetFrameRate) {
    engine::Engine engine(std::make_unique<engine::WallClock>());
    Application::SetTargetFrameRate(200);
    auto start = std::chrono::steady_clock::now();
    engine.RunFrames(5);
    // At 200 frames per second a frame lasts 5 ms, so five take about 25 ms; the bound of 20 ms
    // allows for one frame that does not wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    EXPECT_GT(engine::Time::realtimeSinceStartup(), 0.02);
    EXPECT_LE(engine::Time::deltaTime(), engine::WallClock::maxDelta);
}

TEST_F(Platform, AWallClockOnABlockingSwapLeavesVSyncPacingToTheSwap) {
    auto owned = std::make_unique<engine::WallClock>();
    // The engine takes ownership below, so this plain pointer is kept to adjust the clock and is
    // valid just as long as the engine lives.
    engine::WallClock* clock = owned.get();
    engine::Engine engine(std::move(owned));
    clock->SetRefreshRate(10);  // a 100 ms vsync budget
    Application::SetVSyncCount(1);
    clock->SetSwapBlocks(true);
    auto start = std::chrono::steady_clock::now();
    engine.RunFrames(3);
    // Nothing really blocks in this test, so the frames run freely; had the clock paced them
    // itself, three would have taken about 300 ms.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    clock->SetSwapBlocks(false);
    start = std::chrono::steady_clock::now();
    engine.RunFrames(2);
    // Now the clock must do the waiting: two frames of 100 ms, with 50 ms of slack.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
}

}  // namespace
