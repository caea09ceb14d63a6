#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BootHarness.h"
#include "SampleArt.h"
#include "app/CommandLine.h"
#include "app/FirstScene.h"
#include "app/Runner.h"
#include "engine/render/GlContext.h"
#include "support/RenderHarness.h"
#include "tools/devserver/DevServer.h"
#include "tools/fatpack/Fatpack.h"

namespace {

namespace fs = std::filesystem;

// A gateway that says the sample's resources are current, so the game goes on to play.
devserver::DevServer CurrentGateway() {
    return devserver::DevServer(devserver::ParseConfig(nlohmann::json::parse(R"({"gateway": {
        "fetch": {"client_ver": "21804", "update_url": "", "profile": {"force": "rv2"}},
        "version": {"MainVersion": 2, "SubVersion": 1804}}})"),
                                                       ""));
}

// Builds the sample game's first version into the app folder `app` the way content_v1 does,
// staging its tree in `stage`.
void BuildSampleApp(const fs::path& stage, const fs::path& app) {
    fs::path source = fs::path(LARKSPIN_SOURCE_DIR) / "content";
    fs::copy(source / "v1", stage, fs::copy_options::recursive);
    content::SampleArt::WriteAll(stage);
    fs::create_directories(app / "builtin");
    fs::copy(stage / "builtin", app / "builtin", fs::copy_options::recursive);
    fs::copy(source / "settings.json", app / "settings.json");
    fatpack::Options options;
    options.manifest = stage / "fatpack.json";
    options.out = app / "packaged";
    fatpack::Build(options);
}

// The sample game, built the way content_v1 builds it, runs from boot to its own quit; its
// gateway says the resources are current.
TEST(ContentRun, TheSampleGameBootsLoadsFromPacksAndQuits) {
    boot_test::BootHarness host;
    devserver::DevServer gateway = CurrentGateway();
    gateway.Start();
    engine::Settings::Set("gateway.url", gateway.Origin());
    BuildSampleApp(engine::Application::AppPath().parent_path() / "v1",
                   engine::Application::AppPath());

    app::BuildFirstScene();
    host.RunUntilQuit();
    ASSERT_TRUE(engine::Application::QuitRequested()) << "the game did not quit";
    for (const char* line : {"auto_update: global _ANDROID = true", "update: Finish",
                             "auto_update: version v1", "auto_update: task step 3",
                             "auto_update: task done", "auto_update: title Larkspin Defence",
                             "auto_update: logo 16x8", "auto_update: scene Battle",
                             "auto_update: hud true", "auto_update: battle shown until frame"}) {
        EXPECT_TRUE(host.log.Contains(line)) << line;
    }
    EXPECT_FALSE(host.log.Contains(engine::LogLevel::Error, "Lua"));
}

// Where a colour is expected in the battle's picture at 256 x 144 (the camera shows 12.8 x 7.2
// world units, 20 pixels a unit), and what it must look like there.
struct Spot {
    const char* what;
    int x, y;  // from the top left
    std::function<bool(const std::array<int, 4>&)> looks;
};

bool Green(const std::array<int, 4>& c) {
    return c[1] > c[0] + 30 && c[1] > c[2] + 30;
}
bool Grey(const std::array<int, 4>& c) {
    return c[0] > 90 && std::abs(c[0] - c[1]) < 25 && std::abs(c[1] - c[2]) < 25;
}
bool Dark(const std::array<int, 4>& c) {
    return c[0] < 60 && c[1] < 60 && c[2] < 80;
}
bool Red(const std::array<int, 4>& c) {
    return c[0] > 150 && c[1] < 80 && c[2] < 90;
}
bool Glowing(const std::array<int, 4>& c) {
    return c[0] > 150 && c[1] > 200 && c[2] > 200;
}
// Additive sparks: red brighter than any ground colour.
bool Spark(const std::array<int, 4>& c) {
    return c[0] > 220 && c[2] < c[0] - 60;
}

// `make run`'s headless pass, small: the host runs the sample game to its quit and writes its
// last frame, the battle scene, which shows the field, the tower, the enemy, the beam and the
// tower's sparks under the head-up bar, as the reference picture does.
TEST(ContentRun, TheBattleSceneShowsTheFieldTowerSparksAndBeam) {
    std::string why;
    if (!engine::GlContext::CreateHeadless(why)) GTEST_SKIP() << "no OpenGL ES 3 context: " << why;
    support::TempFolder dir;
    BuildSampleApp(dir / "v1", dir / "app");
    devserver::DevServer gateway = CurrentGateway();
    gateway.Start();
    fs::path shot = dir / "screenshot.png";
    app::CommandLine line = app::CommandLine::Parse(
        {"--app", (dir / "app").string(), "--data", (dir / "data").string(), "--headless", "--set",
         "screen.width=256", "--set", "screen.height=144", "--set",
         "gateway.url=" + gateway.Origin(), "--screenshot", shot.string()});
    app::InstallDesktopPlatform();
    engine::LogCapture log;
    EXPECT_EQ(app::Runner(line).Run(app::BuildFirstScene), 0);
    host::SdkServices::Reset();
    engine::Settings::Clear();
    engine::Application::ClearQuitRequest();
    ASSERT_TRUE(log.Contains("auto_update: battle shown until frame"));
    for (auto level : {engine::LogLevel::Warning, engine::LogLevel::Error})
        EXPECT_FALSE(log.Contains(level, "")) << "a warning or an error on the way to the battle";

    std::optional<support::Image> frame = support::ReadPng(shot);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 256);
    ASSERT_EQ(frame->height, 144);
    const Spot spots[] = {
        {"the field's grass, bottom left", 18, 132, Green},
        {"the field's grass, top right", 240, 24, Green},
        {"the head-up bar over the field", 150, 4, Dark},
        {"the tower's wall", 72, 102, Grey},
        {"the enemy", 187, 77, Red},
        {"the beam halfway", 133, 73, Glowing},
    };
    for (const Spot& spot : spots) {
        auto c = frame->At(spot.x, spot.y);
        EXPECT_TRUE(spot.looks(c)) << spot.what << " at " << spot.x << ", " << spot.y << " is "
                                   << c[0] << ", " << c[1] << ", " << c[2];
    }
    // The sparks rise from the crystal on the tower's top: world x -3.1..-1.9, y 0.3..1.8.
    int sparks = 0;
    for (int y = 36; y < 66; ++y) {
        for (int x = 66; x < 90; ++x)
            sparks += Spark(frame->At(x, y)) ? 1 : 0;
    }
    EXPECT_GE(sparks, 5) << "spark pixels above the tower";
    EXPECT_TRUE(support::MatchesReference(*frame, "sample_battle"));
}

}  // namespace
