/*
 * Boots the app with small Lua scripts and checks start-up, scene loads, quitting, the back key,
 * pauses and a damaged store. The usual path is to package an auto_update script in a BootHarness,
 * build the first scene, run frames until the script logs "ready" or quits, and then read the
 * captured log. The quit test goes through app::Runner instead, so that the shutdown runs too.
 * Settings and the back-key handler are process-wide, so they are reset between boots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BootHarness.h"
#include "app/FirstScene.h"
#include "app/Runner.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "fixtures/FixtureTree.h"
#include "host/boot/CallbackHelp.h"
#include "host/boot/Game.h"
#include "host/sdk/InterstitialAd.h"
#include "host/sdk/RewardAd.h"
#include "support/Frames.h"
#include "support/TempFolder.h"

namespace {

using boot_test::BootHarness;

// Index of the first captured line holding `fragment`, or -1.
int LineOf(const engine::LogCapture& log, std::string_view fragment) {
    // Positions from two calls can be compared to tell which line was logged first.
    auto lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

// Runs frames until the main script has logged "ready".
::testing::AssertionResult ReadyWithin(BootHarness& harness) {
    // 60 frames are the limit, so a script that never gets that far fails the test rather than
    // hanging it.
    return support::RunFramesUntil(
        harness.engine, [&] { return harness.log.Contains("ready"); }, {.frames = 60},
        "the log holding \"ready\"");
}

class Boot : public ::testing::Test {
  protected:
    // The scene is built last: the packaged script has to exist by the time frames run and the
    // game looks for it.
    void BootWith(const std::string& autoUpdate) {
        host.Script("auto_update", autoUpdate);
        host.Package();
        app::BuildFirstScene();
    }
    void RunUntilReady() { ASSERT_TRUE(ReadyWithin(host)); }
    int Count(std::string_view fragment) const {
        return static_cast<int>(host.log.Count(fragment));
    }

    BootHarness host;
};

TEST_F(Boot, MainScriptRunsAfterRegistrationAndTheStartUpSteps) {
    BootWith(R"(
        print("frame", Engine.Time.frameCount)
        local sounds = Engine.GameObject.Find("Game/Sounds")
        print("containers", Engine.GameObject.Find("Game/Effects") ~= nil, sounds ~= nil,
              AudioManager.Instance.objectContainer == sounds.transform)
        print("globals", _OPEN_AUTOUPDATE, _ANDROID, _PUBLISH, _OVERSEAS)
        print("channel '" .. ChannelDefines.GetChannelName() .. "'")
        function main() print("main called") Engine.Application.Quit() end
    )");
    host.RunUntilQuit();
    EXPECT_TRUE(host.log.Contains("containers\ttrue\ttrue\ttrue"));
    EXPECT_TRUE(host.log.Contains("globals\ttrue\ttrue\ttrue\ttrue"));
    EXPECT_TRUE(host.log.Contains("channel ''"));
    EXPECT_TRUE(host.log.Contains("main called"));
    // Registration spans frames: the script starts well after the first one.
    auto lines = host.log.Lines();
    // print joins its arguments with tabs, so a line of frame, tab and 7 gives 7 once the 6
    // leading characters are cut. The ASSERT keeps -1 from being used as an index.
    int frame = LineOf(host.log, "frame\t");
    ASSERT_GE(frame, 0);
    EXPECT_GT(std::stoi(lines[static_cast<size_t>(frame)].text.substr(6)), 2);
    EXPECT_LT(LineOf(host.log, "Load gamePrefs path:"), LineOf(host.log, "Device: "));
    EXPECT_LT(LineOf(host.log, "Device: "), frame);
    EXPECT_TRUE(host.log.Contains("UDID: "));
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Application::VSyncCount(), 0);
}

TEST_F(Boot, TheGameAndUiObjectsSurviveSceneLoads) {
    BootWith(R"(print("ready"))");
    RunUntilReady();
    engine::SceneManager::LoadScene("next", nullptr);
    host.engine.RunFrames(2);
    EXPECT_NE(engine::GameObject::Find("Game"), nullptr);
    EXPECT_NE(engine::GameObject::Find("UI"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Game/Effects"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Game/Sounds"), nullptr);
}

TEST_F(Boot, ScenesTheScriptsLoadCanCarryTheAdComponents) {
    // The scene has to be on disk before the boot, as the script loads it by name in its first
    // statement.
    fixtures::WriteFile(engine::Application::BuiltinPath() / "shop.scene", R"({"type": "Scene",
        "objects": [{"name": "Ads", "components": [
            {"type": "RewardAd", "fields": {"adPlacement": "shop"}}, {"type": "InterstitialAd"}]}]})");
    BootWith(R"(Engine.SceneManager.LoadScene("shop"); print("ready"))");
    RunUntilReady();
    // "ready" is logged right after the load is asked for, in the same chunk, so one more frame
    // passes before the objects are looked up.
    host.engine.RunFrames(1);
    auto* ads = engine::GameObject::Find("Ads");
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->GetComponent<host::RewardAd>(), nullptr);
    EXPECT_EQ(ads->GetComponent<host::RewardAd>()->adPlacement, "shop");
    EXPECT_NE(ads->GetComponent<host::InterstitialAd>(), nullptr);
}

TEST_F(Boot, AMissingUiObjectIsNamedInAWarning) {
    host.Script("auto_update", R"(print("ready"))");
    host.Package();
    // Game is made by hand here, since BuildFirstScene would also make the UI object whose absence
    // is tested.
    engine::GameObject::Create("Game")->AddComponent<host::Game>();
    RunUntilReady();
    EXPECT_TRUE(host.log.Contains(engine::LogLevel::Warning, "\"UI\""));
}

TEST_F(Boot, TheUiObjectCarriesACanvasAndAnEventSystemThatScriptsCanHitTest) {
    host.Script("auto_update", R"(
        print(GUtility.RayCastUI(10, 10) and "hit" or "nothing hit")
        print("ready")
    )");
    host.Package();
    app::BuildFirstScene();
    RunUntilReady();
    auto* canvas = engine::GameObject::Find("UI/Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(engine::EventSystem::current(),
              engine::GameObject::Find("UI/EventSystem")->GetComponent<engine::EventSystem>());
    EXPECT_TRUE(host.log.Contains("nothing hit"));
    EXPECT_FALSE(host.log.Contains(engine::LogLevel::Warning, "RayCastUI"));
}

TEST_F(Boot, AMissingMainScriptRunsNothing) {
    host.Script("other", "print('other')");
    host.Package();
    app::BuildFirstScene();
    // Nothing will log "ready" here, so the test runs a fixed 30 frames.
    host.engine.RunFrames(30);
    EXPECT_FALSE(host.log.Contains("other"));
    EXPECT_FALSE(engine::Application::QuitRequested());
}

// A normal quit, as the larkspin executable runs it: the scripts' quit and destroy handlers
// still reach Lua, and nothing calls into Lua after its state closed.
TEST(BootQuit, ScriptHandlersRunBeforeTheLuaStateCloses) {
    // No BootHarness here: it holds an engine of its own, while this test leaves the run and the
    // shutdown to Runner.
    engine::LogCapture log;
    support::TempFolder tmp;
    boot_test::WriteScript(tmp / "content", "auto_update", R"(
        local function bind(name, kind, slot)
            local self = {name = name}
            LuaBridgeBase.Bind(kind, Engine.GameObject(name), self,
                               {{slot, function(t) print(t.name .. " handler ran") end}})
        end
        bind("level", LuaBridgeType.Base, BehaviourFunc.OnDestroy)
        bind("app", LuaBridgeType.Application, BehaviourFunc.OnDestroy)
        bind("quitting", LuaBridgeType.Application, BehaviourFunc.OnApplicationQuit)
        Engine.Application.Quit()
    )");
    boot_test::PackageScripts(tmp / "content", tmp / "app/packaged");
    app::CommandLine line;
    line.appFolder = tmp / "app";
    line.dataFolder = tmp / "data";
    line.headless = true;
    line.frames = 600;
    app::InstallDesktopPlatform();
    EXPECT_EQ(app::Runner(line).Run(app::BuildFirstScene), 0);
    // Runner has returned, so the process-wide services and the quit request the script left are
    // cleared for the next test.
    host::SdkServices::Reset();
    engine::Application::ClearQuitRequest();

    // A count of exactly 1 catches both a handler that was skipped and one that ran twice.
    for (const char* name : {"level", "app", "quitting"})
        EXPECT_EQ(log.Count(std::string(name) + " handler ran"), 1u) << name;
    EXPECT_FALSE(log.Contains("Lua call refused"));
}

TEST(BootBackKey, TheScriptHandlerRunsOncePerPressOnAndroidOnly) {
    struct Case {
        const char* platform;
        bool handler;
        int calls;
    };
    // Only the first case expects a call: android with no handler has nothing to run, and on
    // windowsplayer the handler is registered but the key must not reach it.
    const Case cases[] = {{"android", true, 1}, {"android", false, 0}, {"windowsplayer", true, 0}};
    for (const Case& c : cases) {
        BootHarness fresh;
        fresh.Script("auto_update", std::string(c.handler ? "PhoneUtility.RegistOnAndroidBackKey("
                                                            "function() print('back key') end)\n"
                                                          : "") +
                                        "print('ready')");
        fresh.Package();
        // Set after the harness, whose constructor clears the settings, and before the scene is
        // built.
        engine::Settings::Set("platform", c.platform);
        // This is a static, so a handler from the case before would otherwise still be there in
        // the case that registers none.
        host::Game::onAndroidBackKey = nullptr;
        app::BuildFirstScene();
        ASSERT_TRUE(ReadyWithin(fresh)) << c.platform;
        engine::Input::InjectKeyDown(engine::KeyCode::Escape);
        fresh.engine.RunFrames(3);
        EXPECT_EQ(static_cast<int>(fresh.log.Count("back key")), c.calls)
            << c.platform << (c.handler ? " with" : " without") << " a handler";
    }
    host::Game::onAndroidBackKey = nullptr;
}

TEST_F(Boot, TheMainThreadQueueRunsBeforeTheBackKeyInTheSameFrame) {
    BootWith(R"(
        PhoneUtility.RegistOnAndroidBackKey(function() print("back key") end)
        print("ready")
    )");
    RunUntilReady();
    // The action is queued and the key pressed before one single frame, so both are handled in it
    // and the log shows their order.
    host::CallbackHelp::CallOnMainThread([] { engine::Log::Info("queued action"); });
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    host.engine.RunFrame();
    // A missing line would be -1 and pass the comparison below as the earlier one.
    ASSERT_GE(LineOf(host.log, "queued action"), 0);
    EXPECT_LT(LineOf(host.log, "queued action"), LineOf(host.log, "back key"));
    // Clears the static so that no later test finds this script's function in it.
    host::Game::onAndroidBackKey = nullptr;
}

TEST_F(Boot, OpenEventsAfterStartAndOnResumeAfterAPause) {
    BootWith(R"(print("ready"))");
    RunUntilReady();
    host.engine.RunFrames(10);  // past the 0.1 s of the first open event
    auto sent = [&] {
        std::vector<std::string> names;
        for (const auto& e : host.attribution->events)
            names.push_back(e.first);
        return names;
    };
    EXPECT_EQ(sent(), (std::vector<std::string>{"Game_open_1"}));

    // One pause and two resumes: the second resume has no pause before it and must add no event.
    host.engine.SendApplicationPause(true);
    host.engine.SendApplicationPause(false);
    host.engine.SendApplicationPause(false);
    EXPECT_EQ(sent(), (std::vector<std::string>{"Game_open_1", "Game_open_2"}));

    // Presets the count of opens to 10, so the next resume is the eleventh and the list stays at
    // two.
    engine::KeyValueStore::Default().SetInt("Game_open", 10);
    host.engine.SendApplicationPause(true);
    host.engine.SendApplicationPause(false);
    EXPECT_EQ(sent().size(), 2u) << "the eleventh open of an installation sends nothing";
}

// The key-value store's file is SQLite's to read, but a power cut or a bad disk can leave it cut
// or damaged: the host still starts, its scripts run, and the store (set aside and begun again
// when SQLite finds it damaged) takes new values.
TEST(BootStore, ADamagedOrCutStoreFileStopsNeitherTheHostNorTheStore) {
    namespace fs = std::filesystem;
    support::TempFolder made;
    // A store with enough values to span pages, and its write-ahead log while still open.
    const fs::path source = made / engine::KeyValueStore::kFileName;
    std::string database;
    std::string wal;
    {
        engine::KeyValueStore store(source);
        for (int i = 0; i < 300; ++i)
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        // Read inside the block: closing the last connection normally folds the log into the
        // database and deletes it.
        wal = fixtures::ReadFile(fs::path(source.string() + "-wal"));
    }
    // Read after the block, when the store is closed and its data is in the main file.
    database = fixtures::ReadFile(source);
    // Both sizes must exceed 8192 so that the cuts and overwrites below stay in range, such as
    // bytes 4096 to 8191 of the database.
    ASSERT_GT(database.size(), 8192u);
    ASSERT_GT(wal.size(), 8192u);
    // Takes the bytes by value, so the good copies stay intact for the other cases.
    auto overwritten = [](std::string bytes, size_t at, size_t count) {
        bytes.replace(at, count, std::string(count, '\xA5'));
        return bytes;
    };
    struct Case {
        const char* what;
        std::string database;
        std::string wal;  // none when empty
    };
    // The two log cases pair the first 4096 bytes of the database with a damaged log; starting at
    // offset 32 leaves the log's own header whole.
    const Case cases[] = {
        {"cut in half", database.substr(0, database.size() / 2), ""},
        {"cut inside its header", database.substr(0, 50), ""},
        {"empty", "", ""},
        {"header overwritten", overwritten(database, 0, 100), ""},
        {"a page overwritten", overwritten(database, 4096, 4096), ""},
        {"its log cut mid-frame", database.substr(0, 4096), wal.substr(0, wal.size() - 1000)},
        {"its log overwritten", database.substr(0, 4096), overwritten(wal, 32, 4096)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BootHarness host;
        const fs::path file =
            engine::Application::PersistentDataPath() / engine::KeyValueStore::kFileName;
        // The damaged files go into the data folder before the scene is built, so the store finds
        // them when the booted app opens it.
        fixtures::WriteFile(file, c.database);
        if (!c.wal.empty()) fixtures::WriteFile(fs::path(file.string() + "-wal"), c.wal);
        host.Script("auto_update", R"(
            GameSDK.SetPlayerPrefs("script", "set")
            print("udid " .. PhoneUtility.DeviceUDID())
            Engine.Application.Quit())");
        host.Package();
        app::BuildFirstScene();
        EXPECT_TRUE(host.RunUntilQuit());
        EXPECT_TRUE(host.log.Contains("udid "));
        auto& store = engine::KeyValueStore::Default();
        EXPECT_EQ(store.GetString("script"), "set");
        EXPECT_TRUE(store.SetInt("after", 7));
        EXPECT_EQ(store.GetInt("after"), 7);
    }
}

}  // namespace
