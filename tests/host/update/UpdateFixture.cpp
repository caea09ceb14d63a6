/*
 * Builds the world an update test runs in: a packaged content tree, a newer remote tree, stored
 * preferences and a local server that plays gateway and file host. The constructor prepares
 * everything but the server, which a test starts with Serve before it uses faults, origins or
 * request lists. RunPass then drives the updater frame by frame, and each stage change lands in
 * the reports that the tests read. Updater, settings and game configuration are process-wide, so
 * they are reset for each test.
 */
#include "UpdateFixture.h"

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/net/NetworkThread.h"
#include "host/boot/GameConfig.h"
#include "host/boot/GamePrefs.h"
#include "host/boot/GameVersion.h"
#include "support/GatewayAnswer.h"
#include "tools/devserver/Config.h"
#include "tools/fatpack/Fatpack.h"

namespace update_test {

Content Content::V1() {
    Content c;
    c.files = {
        {"common/shared.txt", "shared by everything"},
        {"ui/main.txt", "main screen v1"},
        {"ui/icon.txt", "icon"},
        {"scripts/auto_update.lua", "print('update')"},
        {"scripts/ui/menu.lua", "return 'menu v1'"},
        {"scripts/old/gone.lua", "return 'gone'"},
        {"data/config.json", "{\"level\": 1}"},
    };
    c.manifest = {
        {"packs",
         {{{"name", "common"}, {"members", {"common/shared.txt"}}, {"cacheType", "AllTime"}},
          {{"name", "ui"},
           {"members", {"ui/main.txt", "ui/icon.txt"}},
           {"dependencies", {"common"}}}}},
        {"scripts", {{"folder", "scripts"}}},
        {"files", {{{"name", "config"}, {"path", "data/config.json"}}}},
    };
    return c;
}

Content Content::V2() {
    Content c = V1();
    c.files["ui/main.txt"] = "main screen v2, a little longer";
    c.files["scripts/ui/menu.lua"] = "return 'menu v2'";
    c.files.erase("scripts/old/gone.lua");
    c.files["scripts/new/added.lua"] = "return 'added'";
    c.files["shop/items.txt"] = "sword, shield";
    c.manifest["packs"].push_back({{"name", "shop"}, {"members", {"shop/items.txt"}}});
    return c;
}

XFat::XFatInfo Build(const Content& content, const fs::path& source, const fs::path& out,
                     std::optional<std::string> remote, std::optional<uint32_t> group) {
    // Starts from an empty folder, because the manifest names the scripts by folder: a script left
    // from an earlier build, such as old/gone.lua, would still be lying in it.
    fs::remove_all(source);
    for (const auto& [path, text] : content.files)
        fixtures::WriteFile(source / path, text);
    fixtures::WriteFile(source / "fatpack.json", content.manifest.dump(2));
    fatpack::Options options;
    options.manifest = source / "fatpack.json";
    options.out = out;
    options.remote = std::move(remote);
    options.group = group;
    return fatpack::Build(options);
}

nlohmann::json DefaultGateway() {
    nlohmann::json answers = support::DefaultGatewayAnswer();
    // Announcing the running build's own code keeps the default gateway from demanding a new game
    // build.
    answers["fetch"]["client_ver"] = std::to_string(host::GameVersion::code);
    answers["fetch"]["profile"]["res_url"] = "{origin}/res/";  // Publish() serves there
    return answers;
}

nlohmann::json Answers(const nlohmann::json& patch) {
    nlohmann::json answers = DefaultGateway();
    // A merge patch that is not an object replaces its whole target, so a null patch would wipe
    // out the defaults. Test tables rely on null meaning no change.
    if (!patch.is_null()) answers.merge_patch(patch);
    return answers;
}

// The folders must be set before the engine is created and the content is packaged. root is
// declared before the other members and so destroyed after them, which keeps the files in place
// until they are gone.
UpdateTest::UpdateTest() : app(root / "app"), data(root / "data"), remote(root / "remote") {
    fs::create_directories(data);
    engine::Log::SetConsole(getenv("UPDATE_TEST_LOG") != nullptr);
    engine::Settings::Clear();
    engine::Application::SetFolders(app, data);
    engine = std::make_unique<engine::Engine>();
    host::GameConfig::version = host::GameConfig::VersionInfo(host::GameVersion::code);
    host::GameConfig::requestSources.DeviceUDID = [] { return std::string("dev-1"); };
    host::GameConfig::requestSources.GetPlatformFolder = [] {
        return XFat::GetPlatformFolder().value_or("");
    };
    Updater::httpTimeout = 10;
    // These are static and would otherwise carry the last test's gateway answers into this one.
    Updater::gatewayParams.reset();
    Updater::gatewayProfileParams.reset();
    StoreVersion(host::GameVersion::code);
    Package(Content::V1());
    Publish(Content::V2());

    hander = std::make_shared<UpdaterHander>();
    // Copies the handler's values at the moment of the callback, since they move on as the pass
    // proceeds.
    hander->onUpdateStageChanged = [this](Stage stage) {
        reports.push_back({stage, hander->Progress, hander->LastInfo(), hander->DownloadedByte(),
                           hander->TotalByte()});
    };
    Updater::SetUpdaterHander(hander);
}

UpdateTest::~UpdateTest() {
    // Detaches the handler first, as its listener captures this fixture. The server is null in
    // tests that never called Serve.
    Updater::Clear();
    engine.reset();
    if (server) server->Stop();
    engine::Settings::Clear();
}

void UpdateTest::Package(const Content& content) {
    Build(content, root / "src-packaged", app / "packaged", std::nullopt);
    XFat::Instance().Initialize(false);
}

XFat::XFatInfo UpdateTest::Publish(const Content& content, std::optional<uint32_t> group) {
    return Build(content, root / "src-remote", remote, "android", group);
}

void UpdateTest::Serve(const nlohmann::json& gateway, const nlohmann::json& extra) {
    nlohmann::json config = {
        {"gateway", Answers(gateway)},
        {"mounts",
         {{{"prefix", "/res"}, {"root", remote.string()}},
          {{"prefix", "/pub/rv2"}, {"root", remote.string()}}}},
        {"keep_alive_timeout_s", 1},
    };
    // Merged last, so extra wins over the entries above. Arrays are replaced whole: a "mounts"
    // list in extra drops both mounts given here.
    config.merge_patch(extra);
    server = std::make_unique<devserver::DevServer>(devserver::ParseConfig(config, root.Path()));
    server->Start();
    engine::Settings::Set("gateway.url", server->Origin());
}

void UpdateTest::SetFaults(const nlohmann::json& rules) {
    server->SetFaults(devserver::FaultTable::ParseList(rules, "faults"));
}

void UpdateTest::StoreVersion(int32_t code) {
    // Rewrites the whole file, so any other stored preference is lost.
    nlohmann::json prefs = {{"IntPrefs", {{"Version", code}}},
                            {"StrPrefs", nlohmann::json::object()}};
    fixtures::WriteFile(data / "preferences", prefs.dump());
    host::GamePrefs::Load();
}

int32_t UpdateTest::StoredVersion() const {
    auto prefs = nlohmann::json::parse(fixtures::ReadFile(data / "preferences"));
    // Reads the file rather than the loaded preferences, so it shows what was really saved; a
    // missing "Version" counts as 0.
    return prefs["IntPrefs"].value("Version", 0);
}

void UpdateTest::Restart() {
    host::GamePrefs::Load();
    host::GameConfig::version = host::GameConfig::VersionInfo(host::GameVersion::code);
    XFat::Instance().Initialize(false);
}

void UpdateTest::RunPass(bool verifyLocalManifest, std::chrono::seconds limit) {
    Updater::BeginUpdate(verifyLocalManifest);
    // A fatal assertion leaves only this function, so after a time-out the calling test still runs
    // on. A listener that restarts the pass keeps Running true, and one call then covers both
    // passes.
    ASSERT_TRUE(RunUntil([] { return !Updater::Running(); }, limit))
        << "the pass did not end in time";
}

std::vector<Stage> UpdateTest::Stages() const {
    std::vector<Stage> stages;
    for (const auto& report : reports)
        if (stages.empty() || stages.back() != report.stage) stages.push_back(report.stage);
    return stages;
}

std::vector<std::string> UpdateTest::RequestedPaths(std::string_view prefix) const {
    std::vector<std::string> paths;
    for (const auto& request : server->Requests())
        if (request.path.starts_with(prefix)) paths.push_back(request.path);
    return paths;
}

std::vector<std::string> UpdateTest::FileRequests() const {
    std::vector<std::string> paths;
    for (const auto& path : RequestedPaths("/res/android/"))
        if (!path.ends_with("/fat")) paths.push_back(path);
    return paths;
}

std::string RemotePath(const XFat::Entry& entry) {
    std::string_view folder =
        entry.Type() == XFat::EntryType::Pack ? XFat::bundleFolder : XFat::luaFolder;
    return "/res/android/" + std::string(folder) + "/" + XFat::StoredName(entry);
}

}  // namespace update_test
