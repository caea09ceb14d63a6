#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostProcess.h"
#include "fixtures/FixtureTree.h"
#include "host/res/XFat.h"
#include "support/TempFolder.h"
#include "tools/devserver/DevServer.h"

namespace integration {

// A content tree: file path -> bytes, "fatpack.json" included.
using Tree = std::map<std::string, std::string>;

// The test game: packs "common" and "ui", the probe as "auto_update", the module "game.version"
// (the text "v1") and "game.old".
Tree V1();
// v1 with "game.version" giving "v2", a new "ui" pack, "game.extra" added and "game.old" removed.
Tree V2();
// v2 with another "ui" pack and "game.extra" removed.
Tree V3();
// v1 with a 25 MB pack "big" added.
Tree WithBigPack(Tree tree);

// The (name, checksum) pairs of an index's packs and loose files.
using EntrySet = std::set<std::pair<std::string, uint32_t>>;
EntrySet Entries(const host::XFat::XFatInfo& index);

struct HostResult {
    int status = 0;
    std::string output;
    std::vector<std::string> probe;  // the probe's lines, without "PROBE "

    bool Saw(const std::string& line) const;
    // Index of the first probe line starting with `prefix`, or -1.
    int Find(const std::string& prefix) const;
};

// One app folder with its data folder, remote trees, and the host run on them.
class UpdateWorld {
  public:
    UpdateWorld();

    // Builds the packaged folder and the settings of the app from `tree`.
    void InstallApp(const Tree& tree);
    // Builds `tree` as a remote tree; returns the folder holding "android/".
    std::filesystem::path Publish(const std::string& name, const Tree& tree);
    // The index the host was installed with / a published one.
    host::XFat::XFatInfo PackagedIndex() const;
    static host::XFat::XFatInfo IndexOf(const std::filesystem::path& published);

    // A devserver configuration: the gateway says resources 2.<sub> (build 21804) and the files
    // come from `published` under "/pub/rv2".
    static nlohmann::json GatewayConfig(int sub, const std::filesystem::path& published);
    static std::unique_ptr<devserver::DevServer> Serve(const nlohmann::json& config);

    std::unique_ptr<HostProcess> Start(const std::string& gateway,
                                       std::vector<std::string> sets = {},
                                       std::map<std::string, std::string> env = {});
    HostResult Run(const std::string& gateway, std::vector<std::string> sets = {},
                   std::map<std::string, std::string> env = {},
                   std::chrono::milliseconds limit = std::chrono::seconds(30));

    // "Version" of the stored preferences; none when the file or the key is missing.
    std::optional<int> StoredVersion() const;
    // The persistent index; none when there is none.
    std::optional<host::XFat::XFatInfo> PersistentIndex() const;
    // What is wrong with the preferences and the index in use (persistent, else packaged): every
    // pack and loose file must be where its location says, with its checksum.
    std::vector<std::string> Problems() const;
    // The files below the data folder's "bundle" and "files", as "bundle/<name>".
    std::set<std::string> DataFiles() const;

    std::filesystem::path Root() const { return tmp_.Path(); }

  private:
    support::TempFolder tmp_;  // first: the folders below are made from it
    int runs_ = 0;

  public:
    std::filesystem::path app;
    std::filesystem::path data;
};

HostResult Finished(HostProcess& process, int status);

}  // namespace integration
