#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "UpdateWorld.h"
#include "tools/devserver/FaultTable.h"

namespace integration {

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr int TIMED_KILLS = 20;
constexpr int OLD = 21805;
constexpr int NEW = 21806;

// LARKSPIN_CRASH_SEED repeats a run.
uint32_t Seed() {
    if (const char* text = std::getenv("LARKSPIN_CRASH_SEED")) return std::stoul(text);
    return std::random_device{}();
}

// What a kill left: the old version, the new index before its version, or the new version.
enum class Outcome { Old, IndexAhead, New };
constexpr const char* OUTCOME_NAMES[] = {"v2", "v3 index before its version", "v3"};

// Where a kill lands: a stage point of the host (LARKSPIN_KILL_AT), a transfer held by the
// server, or a moment.
struct Window {
    std::string name;
    std::optional<Outcome> expected;  // none for kills by time
    int counts[3] = {0, 0, 0};
};

// The stored names of what `index` places in the data folder.
std::set<std::string> NamedAtData(const host::XFat::XFatInfo& index) {
    std::set<std::string> names;
    auto collect = [&](const auto& entries, std::string_view folder) {
        for (const auto& entry : entries)
            if (entry->location == host::XFat::Location::Data)
                names.insert(std::string(folder) + "/" + host::XFat::StoredName(*entry));
    };
    collect(index.packs, host::XFat::bundleFolder);
    collect(index.files, host::XFat::luaFolder);
    return names;
}

class CrashSafety : public ::testing::Test {
  protected:
    // An install updated to v2 (kept as the starting point of every kill) and a server that
    // offers v3, whose update changes, adds and deletes files of the data folder.
    void SetUp() override {
        world.InstallApp(V1());
        fs::path v2 = world.Publish("v2", V2());
        fs::path v3 = world.Publish("v3", V3());
        v2Entries = Entries(UpdateWorld::IndexOf(v2));
        v3Entries = Entries(UpdateWorld::IndexOf(v3));
        {
            auto first = UpdateWorld::Serve(UpdateWorld::GatewayConfig(OLD % 10000, v2));
            HostResult run = world.Run(first->Origin());
            ASSERT_TRUE(run.Saw("version v2")) << run.output;
        }
        snapshot = world.Root() / "v2-data";
        fs::copy(world.data, snapshot, fs::copy_options::recursive);
        server = UpdateWorld::Serve(UpdateWorld::GatewayConfig(NEW % 10000, v3));
        uiPath = "/pub/rv2/android/bundle/" + StoredNameOf(UpdateWorld::IndexOf(v3), "ui");
        SlowFiles({});
    }

    static std::string StoredNameOf(const host::XFat::XFatInfo& index, const std::string& pack) {
        for (const auto& entry : index.packs)
            if (entry->name == pack) return host::XFat::StoredName(*entry);
        throw std::runtime_error("no pack " + pack);
    }

    // Every file slowed, so that kills by time land inside the downloads and the commit;
    // `first` rules go before that.
    void SlowFiles(nlohmann::json first) {
        first.push_back({{"path", "/pub/rv2/android/*"}, {"delay_ms", 40}});
        server->SetFaults(devserver::FaultTable::ParseList(first, "faults"));
    }

    void RestoreV2() {
        fs::remove_all(world.data);
        fs::copy(snapshot, world.data, fs::copy_options::recursive);
    }

    // The state a kill left, checked: either version whole, never the new version over the
    // old index.
    std::optional<Outcome> Judge() {
        std::vector<std::string> problems = world.Problems();
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        auto index = world.PersistentIndex();
        auto version = world.StoredVersion();
        if (!index || !version) {
            ADD_FAILURE() << "the v2 install lost its index or its version";
            return std::nullopt;
        }
        EntrySet entries = Entries(*index);
        if (entries == v2Entries && version == OLD) return Outcome::Old;
        if (entries == v3Entries && version == OLD) return Outcome::IndexAhead;
        if (entries == v3Entries && version == NEW) return Outcome::New;
        ADD_FAILURE() << "version " << *version << " over the "
                      << (entries == v2Entries   ? "v2"
                          : entries == v3Entries ? "v3"
                                                 : "unknown")
                      << " index";
        return std::nullopt;
    }

    // The pass after a kill ends on v3 with the data folder holding exactly what its index
    // names: no file of v2, no unfinished download.
    void ExpectRepaired() {
        HostResult clean = world.Run(server->Origin());
        ASSERT_EQ(clean.status, 0) << clean.output;
        EXPECT_TRUE(clean.Saw("version v3")) << clean.output;
        EXPECT_EQ(world.StoredVersion(), NEW);
        auto index = world.PersistentIndex();
        ASSERT_TRUE(index);
        EXPECT_EQ(Entries(*index), v3Entries);
        EXPECT_EQ(world.DataFiles(), NamedAtData(*index));
        EXPECT_TRUE(world.Problems().empty()) << ::testing::PrintToString(world.Problems());
    }

    void Count(Window& window, std::optional<Outcome> outcome) {
        if (!outcome) return;
        ++window.counts[static_cast<int>(*outcome)];
        if (window.expected) {
            EXPECT_EQ(std::string(OUTCOME_NAMES[static_cast<int>(*outcome)]),
                      OUTCOME_NAMES[static_cast<int>(*window.expected)]);
        }
    }

    UpdateWorld world;
    std::unique_ptr<devserver::DevServer> server;
    fs::path snapshot;
    EntrySet v2Entries, v3Entries;
    std::string uiPath;
};

// The host killed during a v2 -> v3 update at each step that changes the disk, then at random
// moments; each kill is followed by a clean pass. Every kill leaves one version whole, and the
// clean pass repairs everything.
TEST_F(CrashSafety, KillsDuringAnUpdateLeaveTheOldOrTheNewVersion) {
    std::vector<Window> windows = {
        {"during a download", Outcome::Old},
        {"file-placed", Outcome::Old},
        {"index-written", Outcome::IndexAhead},
        {"version-stored", Outcome::New},
        {"clean-up", Outcome::New},
    };
    for (Window& window : windows) {
        SCOPED_TRACE("kill " + window.name);
        RestoreV2();
        if (window.name == "during a download") {
            // The first file holds still after a few bytes until the kill.
            SlowFiles({{{"path", uiPath}, {"stall_after", 4}, {"stall_ms", 5000}, {"count", 1}}});
            auto host = world.Start(server->Origin());
            bool held = false;
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!held && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(milliseconds(2));
                auto request = server->LastRequest(uiPath);
                held = request && request->bytes > 0;
            }
            ASSERT_TRUE(held) << "the transfer was not held";
            host->Kill();
            SlowFiles({});
        } else {
            auto host = world.Start(server->Origin(), {}, {{"LARKSPIN_KILL_AT", window.name}});
            int status = host->Wait(std::chrono::seconds(30));
            ASSERT_EQ(status, -SIGKILL) << "the host never reached " << window.name << "\n"
                                        << Finished(*host, status).output;
        }
        Count(window, Judge());
        ExpectRepaired();
    }

    RestoreV2();
    auto started = std::chrono::steady_clock::now();
    HostResult reference = world.Run(server->Origin());
    auto span =
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_TRUE(reference.Saw("version v3")) << reference.output;
    uint32_t seed = Seed();
    std::cout << "crash seed " << seed << " (LARKSPIN_CRASH_SEED), a pass takes " << span.count()
              << " ms\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, static_cast<int>(span.count()));
    Window& timed = windows.emplace_back(Window{"at a random moment", std::nullopt});
    for (int kill = 0; kill < TIMED_KILLS; ++kill) {
        int at = delay(random);
        SCOPED_TRACE("kill " + std::to_string(kill) + " at " + std::to_string(at) + " ms, seed " +
                     std::to_string(seed));
        RestoreV2();
        {
            auto host = world.Start(server->Origin());
            std::this_thread::sleep_for(milliseconds(at));
            host->Kill();
        }
        Count(timed, Judge());
        ExpectRepaired();
    }

    for (const Window& window : windows) {
        std::cout << "kills " << window.name << ":";
        for (int outcome = 0; outcome < 3; ++outcome)
            std::cout << (outcome ? "," : "") << " on " << OUTCOME_NAMES[outcome] << ": "
                      << window.counts[outcome];
        std::cout << "\n";
    }
}

}  // namespace

}  // namespace integration
