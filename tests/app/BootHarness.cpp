/*
 * Gives each boot test its own app and data folders and turns Lua sources into the packaged form
 * the app reads. Scripts are written under content, Package builds them into the app's packaged
 * folder, and RunUntilQuit then drives frames. A script has to be written before Package is
 * called, or the packaged folder lacks it.
 */
#include "BootHarness.h"

#include <algorithm>

#include "app/FirstScene.h"
#include "support/Frames.h"
#include "tools/fatpack/Fatpack.h"

namespace boot_test {

// Settings and the quit request are process-wide, so leftovers of an earlier test are cleared
// before the new boot reads them.
BootHarness::BootHarness() {
    engine::Settings::Clear();
    engine::Application::ClearQuitRequest();
    engine::Application::SetFolders(tmp_ / "app", tmp_ / "data");
    app::InstallDesktopPlatform();
    host::SdkServices::SetAttribution(attribution);
}

// Runs while the engine member still exists; members are destroyed after this body.
BootHarness::~BootHarness() {
    host::SdkServices::Reset();
    engine::Settings::Clear();
    engine::Application::ClearQuitRequest();
}

void WriteScript(const std::filesystem::path& content, const std::string& module,
                 const std::string& source) {
    std::string path = module;
    // ui.shop becomes ui/shop; a slashed name passes through unchanged.
    std::replace(path.begin(), path.end(), '.', '/');
    fixtures::WriteFile(content / "scripts" / (path + ".lua"), source);
}

void PackageScripts(const std::filesystem::path& content, const std::filesystem::path& packaged) {
    fixtures::WriteFile(content / "fatpack.json", R"({"scripts": {"folder": "scripts"}})");
    fatpack::Options options;
    options.manifest = content / "fatpack.json";
    options.out = packaged;
    fatpack::Build(options);
}

void BootHarness::Script(const std::string& module, const std::string& source) {
    WriteScript(tmp_ / "content", module, source);
}

void BootHarness::Package() {
    PackageScripts(tmp_ / "content", engine::Application::PackagedPath());
}

::testing::AssertionResult BootHarness::RunUntilQuit(std::chrono::seconds limit) {
    // Archives open on worker threads, so the frames also wait a little in real time.
    return support::RunFramesUntil(
        engine, [] { return engine::Application::QuitRequested(); },
        {.wall = limit, .pause = std::chrono::microseconds(200)}, "the game asking to quit");
}

}  // namespace boot_test
