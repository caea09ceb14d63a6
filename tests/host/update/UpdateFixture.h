#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "fixtures/FixtureTree.h"
#include "host/res/XFat.h"
#include "host/update/Updater.h"
#include "host/update/UpdaterHander.h"
#include "support/Frames.h"
#include "support/TempFolder.h"
#include "tools/devserver/DevServer.h"

namespace update_test {

namespace fs = std::filesystem;
using host::Updater;
using host::UpdaterHander;
using host::XFat;
using Stage = Updater::UpdateStage;

// A content tree for fatpack: files by relative path, and the manifest over them.
struct Content {
    std::map<std::string, std::string> files;
    nlohmann::json manifest;

    // Packs common (unchanged between versions) and ui, three scripts and a loose file.
    static Content V1();
    // ui and one script changed, a pack and a script added, a script removed.
    static Content V2();
};

// One stage report as the listener saw it.
struct Report {
    Stage stage;
    float progress;
    std::string info;
    uint32_t downloaded;
    uint32_t total;
};

// A fresh app and data folder with the packaged v1, a devserver on loopback whose gateway
// announces 2.18.5 with the resources of v2 under "/res/", an engine on the fixed clock, and a
// handler that records every report.
class UpdateTest : public ::testing::Test {
  protected:
    UpdateTest();
    ~UpdateTest() override;

    // The packaged folder of the app; the engine's index is re-read from it.
    void Package(const Content& content);
    // The remote tree at <remote>/android, served under "/res/"; returns its index.
    XFat::XFatInfo Publish(const Content& content, std::optional<uint32_t> group = {});
    // Starts the server (once) with the gateway answers, `gateway` merged over the defaults.
    void Serve(const nlohmann::json& gateway = nlohmann::json::object(),
               const nlohmann::json& extra = nlohmann::json::object());
    void SetFaults(const nlohmann::json& rules);
    // The stored "Version" and the in-memory preferences, as after a restart.
    void StoreVersion(int32_t code);
    int32_t StoredVersion() const;
    // As after a restart: preferences, configuration and index from disk.
    void Restart();

    // Starts a pass and runs frames until it ended (or `limit` of wall time passed).
    void RunPass(bool verifyLocalManifest = false,
                 std::chrono::seconds limit = std::chrono::seconds(30));
    // Runs frames until `done` holds or the wall-time limit passed; false on time-out.
    ::testing::AssertionResult RunUntil(const std::function<bool()>& done,
                                        std::chrono::seconds limit = std::chrono::seconds(30)) {
        return support::RunFramesUntil(*engine, done, {.wall = limit});
    }

    std::vector<Stage> Stages() const;
    std::vector<std::string> RequestedPaths(std::string_view prefix = "/res/") const;
    // The pack and file transfers asked for, in order.
    std::vector<std::string> FileRequests() const;
    fs::path DataPath(const std::string& relative) const { return data / relative; }
    std::string Origin() const { return server->Origin(); }

    support::TempFolder root;
    fs::path app;
    fs::path data;
    fs::path remote;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<UpdaterHander> hander;
    std::vector<Report> reports;
};

// Where the server has a stored file of the remote tree.
std::string RemotePath(const XFat::Entry& entry);
// The gateway answers of the default server, and with `patch` merged over them.
nlohmann::json DefaultGateway();
nlohmann::json Answers(const nlohmann::json& patch);
// Writes the content and builds it with fatpack into `out` (remote platform folder if given).
XFat::XFatInfo Build(const Content& content, const fs::path& source, const fs::path& out,
                     std::optional<std::string> remote, std::optional<uint32_t> group = {});

}  // namespace update_test
