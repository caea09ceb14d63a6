#include <gtest/gtest.h>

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

constexpr int KILLS = 30;

// LARKSPIN_CRASH_SEED repeats a run.
uint32_t Seed() {
    if (const char* text = std::getenv("LARKSPIN_CRASH_SEED")) return std::stoul(text);
    return std::random_device{}();
}

// The host killed at random moments of a v1 -> v2 update, each time followed by a clean pass.
// Every kill leaves valid preferences and an index whose files are all there with their
// checksums, never a stored new version over the old index; the clean pass ends on v2.
TEST(CrashSafety, KillsDuringAnUpdateLeaveTheOldOrTheNewVersion) {
    UpdateWorld world;
    world.InstallApp(V1());
    fs::path v2 = world.Publish("v2", V2());
    const EntrySet v2Entries = Entries(UpdateWorld::IndexOf(v2));
    auto server = UpdateWorld::Serve(UpdateWorld::GatewayConfig(1805, v2));
    // Slow every file so that kills land inside the downloads and the commit.
    server->SetFaults(devserver::FaultTable::ParseList(
        nlohmann::json::array({{{"path", "/pub/rv2/android/*"}, {"delay_ms", 40}}}), "faults"));

    auto started = std::chrono::steady_clock::now();
    HostResult reference = world.Run(server->Origin());
    auto span =
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_TRUE(reference.Saw("version v2")) << reference.output;

    uint32_t seed = Seed();
    std::cout << "crash seed " << seed << " (LARKSPIN_CRASH_SEED), a pass takes " << span.count()
              << " ms\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, static_cast<int>(span.count()));
    int onOld = 0, onNew = 0, indexAhead = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        int at = delay(random);
        SCOPED_TRACE("kill " + std::to_string(kill) + " at " + std::to_string(at) + " ms, seed " +
                     std::to_string(seed));
        fs::remove_all(world.data);
        fs::create_directories(world.data);
        {
            auto host = world.Start(server->Origin());
            std::this_thread::sleep_for(milliseconds(at));
            host->Kill();
        }
        std::vector<std::string> problems = world.Problems();
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        auto index = world.PersistentIndex();
        auto version = world.StoredVersion();
        if (index) {
            EXPECT_EQ(Entries(*index), v2Entries) << "a persistent index of another version";
            ASSERT_TRUE(version) << "an index without a stored version";
        }
        if (version == 21805) {
            EXPECT_TRUE(index) << "the new version is stored over the old index";
            ++onNew;
        } else {
            EXPECT_TRUE(!version || version == 21804) << *version;
            index ? ++indexAhead : ++onOld;
        }

        HostResult clean = world.Run(server->Origin());
        ASSERT_EQ(clean.status, 0) << clean.output;
        EXPECT_TRUE(clean.Saw("version v2")) << clean.output;
        EXPECT_EQ(world.StoredVersion(), 21805);
        ASSERT_TRUE(world.PersistentIndex());
        EXPECT_EQ(Entries(*world.PersistentIndex()), v2Entries);
        EXPECT_TRUE(world.Problems().empty()) << ::testing::PrintToString(world.Problems());
    }
    std::cout << "kills ending on v1: " << onOld << ", on v2: " << onNew
              << ", with the v2 index before its version: " << indexAhead << "\n";
}

}  // namespace

}  // namespace integration
