#include <gtest/gtest.h>

#include "BootHarness.h"
#include "SampleArt.h"
#include "app/FirstScene.h"
#include "tools/devserver/DevServer.h"
#include "tools/fatpack/Fatpack.h"

namespace {

namespace fs = std::filesystem;

// The sample game, built the way content_v1 builds it, runs from boot to its own quit; its
// gateway says the resources are current.
TEST(ContentRun, TheSampleGameBootsLoadsFromPacksAndQuits) {
    boot_test::BootHarness host;
    devserver::DevServer gateway(devserver::ParseConfig(nlohmann::json::parse(R"({"gateway": {
        "fetch": {"client_ver": "21804", "update_url": "", "profile": {"force": "rv2"}},
        "version": {"MainVersion": 2, "SubVersion": 1804}}})"),
                                                        ""));
    gateway.Start();
    engine::Settings::Set("gateway.url", gateway.Origin());
    fs::path source = fs::path(LARKSPIN_SOURCE_DIR) / "content/v1";
    fs::path stage = engine::Application::AppPath().parent_path() / "v1";
    fs::copy(source, stage, fs::copy_options::recursive);
    content::SampleArt::WriteAll(stage);
    fs::create_directories(engine::Application::BuiltinPath());
    fs::copy(stage / "builtin", engine::Application::BuiltinPath(), fs::copy_options::recursive);
    fatpack::Options options;
    options.manifest = stage / "fatpack.json";
    options.out = engine::Application::PackagedPath();
    fatpack::Build(options);

    app::BuildFirstScene();
    host.RunUntilQuit();
    ASSERT_TRUE(engine::Application::QuitRequested()) << "the game did not quit";
    for (const char* line : {"auto_update: global _ANDROID = true", "update: Finish",
                             "auto_update: version v1", "auto_update: task step 3",
                             "auto_update: task done", "auto_update: title Larkspin Defence",
                             "auto_update: logo 16x8", "auto_update: scene Battle"}) {
        EXPECT_TRUE(host.log.Contains(line)) << line;
    }
    EXPECT_FALSE(host.log.Contains(engine::LogLevel::Error, "Lua"));
}

}  // namespace
