/*
 * Sets up a complete update scenario in a temporary folder and runs the real host executable
 * through it. A Tree, file paths mapped to contents, is written to a stage folder and built by
 * fatpack, either into the app (InstallApp) or as a published version (Publish). GatewayConfig
 * points a development server at a published folder; Run starts the host against a gateway address
 * and turns its log into a HostResult. Afterwards StoredVersion, PersistentIndex, DataFiles and
 * Problems read what the host left in the data folder. InstallApp has to come before a run and
 * before PackagedIndex.
 */
#include "UpdateWorld.h"

#include <fstream>
#include <random>
#include <sstream>

#include "host/util/GUtility.h"
#include "support/GatewayAnswer.h"
#include "tools/devserver/Config.h"
#include "tools/fatpack/Fatpack.h"

namespace integration {

namespace fs = std::filesystem;

namespace {

constexpr const char* SMALL_MANIFEST = R"({
  "packs": [
    {"name": "common", "members": ["common/a.txt"], "cacheType": "AllTime"},
    {"name": "ui", "members": ["ui/title.txt"], "dependencies": ["common"]}
  ],
  "scripts": {"folder": "scripts"}
})";

constexpr const char* BIG_MANIFEST = R"({
  "packs": [
    {"name": "common", "members": ["common/a.txt"], "cacheType": "AllTime"},
    {"name": "ui", "members": ["ui/title.txt"], "dependencies": ["common"]},
    {"name": "big", "members": ["big/blob.bytes"], "compression": "store"}
  ],
  "scripts": {"folder": "scripts"}
})";

// The text goes in unescaped, so it must not hold quotes or backslashes. Module("v2") yields
// return "v2" and a newline.
std::string Module(const std::string& text) {
    return "return \"" + text + "\"\n";
}

// Files already below root stay, so each tree needs a stage folder of its own.
void WriteTree(const fs::path& root, const Tree& tree) {
    for (const auto& [path, bytes] : tree)
        fixtures::WriteFile(root / path, bytes);
}

// A missing file gives none; an error while reading or parsing goes on to the caller, which
// Problems relies on.
std::optional<host::XFat::XFatInfo> ReadIndex(const fs::path& path) {
    if (!fs::exists(path)) return std::nullopt;
    return host::XFat::XFatInfo::Parse(fixtures::ReadFile(path));
}

// The file of an entry at its location, or none for an entry without a stored file.
std::optional<fs::path> StoredFile(const host::XFat::Entry& entry, const fs::path& packaged,
                                   const fs::path& data) {
    std::string_view folder = entry.Type() == host::XFat::EntryType::Pack ? host::XFat::bundleFolder
                                                                          : host::XFat::luaFolder;
    std::string name = host::XFat::StoredName(entry);
    switch (entry.location) {
        case host::XFat::Location::Data:
            return data / folder / name;
        case host::XFat::Location::Streaming:
            return packaged / folder / name;
        default:
            return std::nullopt;
    }
}

}  // namespace

Tree V1() {
    std::ifstream probe(PROBE_SCRIPT);
    std::stringstream source;
    source << probe.rdbuf();
    return {{"fatpack.json", SMALL_MANIFEST},
            {"scripts/auto_update.lua", source.str()},
            {"scripts/game/version.lua", Module("v1")},
            {"scripts/game/old.lua", Module("old")},
            {"common/a.txt", "shared text"},
            {"ui/title.txt", "Title v1"}};
}

Tree V2() {
    Tree tree = V1();
    tree.erase("scripts/game/old.lua");
    tree["scripts/game/version.lua"] = Module("v2");
    tree["scripts/game/extra.lua"] = Module("extra");
    tree["ui/title.txt"] = "Title v2";
    return tree;
}

// Built on V2, so old.lua is missing here too. Going from V1 straight to V3 means one deletion and
// two changes.
Tree V3() {
    Tree tree = V2();
    tree.erase("scripts/game/extra.lua");
    tree["scripts/game/version.lua"] = Module("v3");
    tree["ui/title.txt"] = "Title v3";
    return tree;
}

Tree WithBigPack(Tree tree) {
    // The fixed seed and the standard's exact definition of mt19937 give the same 26214400 bytes
    // on each run. Random bytes hardly compress, so the pack stays about that large.
    std::mt19937 random(7);
    std::string blob(25 * 1048576, '\0');
    for (char& byte : blob)
        byte = static_cast<char>(random());
    tree["big/blob.bytes"] = std::move(blob);
    tree["fatpack.json"] = BIG_MANIFEST;
    return tree;
}

// Reduces an index to names and checksums. Locations are left out, so two indexes of the same
// content compare equal wherever their files are stored.
EntrySet Entries(const host::XFat::XFatInfo& index) {
    EntrySet entries;
    for (const auto& pack : index.packs)
        entries.emplace(pack->name, pack->checksum);
    for (const auto& file : index.files)
        entries.emplace(file->name, file->checksum);
    return entries;
}

bool HostResult::Saw(const std::string& line) const {
    return Find(line) >= 0;
}

// Matches the start of a line: "version v2" also finds "version v20". The result is the position
// of the first match, so callers can compare the order of two lines.
int HostResult::Find(const std::string& prefix) const {
    for (size_t i = 0; i < probe.size(); ++i) {
        if (probe[i].starts_with(prefix)) return static_cast<int>(i);
    }
    return -1;
}

// tmp_ must be declared ahead of app and data in the class, since members are initialised in
// declaration order and both paths come from it.
UpdateWorld::UpdateWorld() : app(tmp_ / "app"), data(tmp_ / "data") {
    fs::create_directories(data);
}

void UpdateWorld::InstallApp(const Tree& tree) {
    fs::path stage = tmp_ / "stage-app";
    WriteTree(stage, tree);
    fatpack::Options options;
    options.manifest = stage / "fatpack.json";
    options.out = app / "packaged";
    fatpack::Build(options);
    fixtures::WriteFile(app / "settings.json", R"({"platform": "android"})");
}

fs::path UpdateWorld::Publish(const std::string& name, const Tree& tree) {
    fs::path stage = tmp_ / ("stage-" + name);
    WriteTree(stage, tree);
    fatpack::Options options;
    options.manifest = stage / "fatpack.json";
    options.out = tmp_ / "remote" / name;
    options.remote = "android";
    fatpack::Build(options);
    return options.out;
}

host::XFat::XFatInfo UpdateWorld::PackagedIndex() const {
    return *ReadIndex(app / "packaged/fat");
}

host::XFat::XFatInfo UpdateWorld::IndexOf(const fs::path& published) {
    return *ReadIndex(published / "android/fat");
}

nlohmann::json UpdateWorld::GatewayConfig(int sub, const fs::path& published) {
    nlohmann::json gateway = support::DefaultGatewayAnswer();
    // The low part of the version: for 21805 the crash test passes 21805 % 10000 = 1805. The rest
    // of the default answer is kept.
    gateway["version"]["SubVersion"] = sub;
    return {{"gateway", gateway},
            {"mounts", {{{"prefix", "/pub/rv2"}, {"root", published.string()}}}}};
}

std::unique_ptr<devserver::DevServer> UpdateWorld::Serve(const nlohmann::json& config) {
    auto server = std::make_unique<devserver::DevServer>(devserver::ParseConfig(config, ""));
    server->Start();
    return server;
}

std::unique_ptr<HostProcess> UpdateWorld::Start(const std::string& gateway,
                                                std::vector<std::string> sets,
                                                std::map<std::string, std::string> env) {
    std::vector<std::string> args = {
        LARKSPIN_EXE,  "--app",      app.string(), "--data",
        data.string(), "--headless", "--set",      "gateway.url=" + gateway};
    for (auto& set : sets) {
        args.emplace_back("--set");
        args.push_back(std::move(set));
    }
    // A log per run, host-1.log, host-2.log and so on, keeps the output of earlier runs apart.
    fs::path output = tmp_ / ("host-" + std::to_string(++runs_) + ".log");
    return std::make_unique<HostProcess>(std::move(args), env, output);
}

// Call it after Wait: the log is read once, and a child still running could add lines later.
HostResult Finished(HostProcess& process, int status) {
    HostResult result;
    result.status = status;
    result.output = process.Output();
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        // The marker may follow a log prefix, which is dropped with it: "[info] PROBE version v3"
        // becomes "version v3". The 6 is the marker's length.
        auto at = line.find("PROBE ");
        if (at != std::string::npos) result.probe.push_back(line.substr(at + 6));
    }
    return result;
}

HostResult UpdateWorld::Run(const std::string& gateway, std::vector<std::string> sets,
                            std::map<std::string, std::string> env,
                            std::chrono::milliseconds limit) {
    auto process = Start(gateway, std::move(sets), std::move(env));
    int status = process->Wait(limit);
    return Finished(*process, status);
}

// None when the file, IntPrefs or Version is absent; malformed JSON throws.
std::optional<int> UpdateWorld::StoredVersion() const {
    fs::path path = data / "preferences";
    if (!fs::exists(path)) return std::nullopt;
    auto prefs = nlohmann::json::parse(fixtures::ReadFile(path));
    auto ints = prefs.find("IntPrefs");
    if (ints == prefs.end() || !ints->contains("Version")) return std::nullopt;
    return (*ints)["Version"].get<int>();
}

std::optional<host::XFat::XFatInfo> UpdateWorld::PersistentIndex() const {
    return ReadIndex(data / "fat");
}

std::vector<std::string> UpdateWorld::Problems() const {
    std::vector<std::string> problems;
    try {
        // Called only for what it throws; a missing version is not reported.
        StoredVersion();
    } catch (const std::exception& e) {
        problems.push_back(std::string("preferences: ") + e.what());
    }
    std::optional<host::XFat::XFatInfo> index;
    try {
        index = PersistentIndex();
    } catch (const std::exception& e) {
        problems.push_back(std::string("persistent index: ") + e.what());
        return problems;
    }
    // An install that has not stored an index yet is checked against the packaged one.
    if (!index) index = PackagedIndex();
    auto check = [&](const host::XFat::Entry& entry) {
        auto file = StoredFile(entry, app / "packaged", data);
        if (!file) return;
        if (!fs::exists(*file)) {
            problems.push_back("missing " + file->string());
        } else if (host::GUtility::ComputeFileChecksum(*file) != entry.checksum) {
            problems.push_back("wrong checksum " + file->string());
        }
    };
    for (const auto& pack : index->packs) {
        if (!pack->NoBundle()) check(*pack);
    }
    for (const auto& file : index->files)
        check(*file);
    return problems;
}

// Names take the form folder/file, as in NamedAtData of the crash test, so both sets can be
// compared. Whatever lies directly in the two folders is listed, which exposes leftovers that no
// index names.
std::set<std::string> UpdateWorld::DataFiles() const {
    std::set<std::string> files;
    for (std::string_view folder : {host::XFat::bundleFolder, host::XFat::luaFolder}) {
        fs::path dir = data / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            files.insert(std::string(folder) + "/" + entry.path().filename().string());
        }
    }
    return files;
}

}  // namespace integration
