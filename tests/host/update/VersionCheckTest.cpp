/*
 * Covers the first half of an update pass: settling the local version, asking the gateway, and
 * deciding between finishing, downloading files and offering a new game build. Most tests shape
 * the gateway's answers or faults, run one pass and compare the reported stages with the requests
 * the server saw. Tests with a table reuse one fixture for all their rows, so each row first
 * resets whatever the previous one may have changed. Version codes hold the main version times
 * 10000 plus the sub version: 21804 is main 2, sub 1804.
 */
#include <gmock/gmock.h>

#include "UpdateFixture.h"
#include "engine/core/Settings.h"
#include "host/boot/GameConfig.h"
#include "host/boot/GameVersion.h"

namespace update_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(UpdateTest, UpToDateReportsTheVersionStagesAndFinishesWithoutTheIndex) {
    Serve({{"version", {{"SubVersion", 1804}}}});
    RunPass();
    // Checks the raw reports, because Stages would merge the three FetchVersion entries and hide
    // their progress values.
    ASSERT_EQ(reports.size(), 5u);
    std::vector<std::pair<Stage, float>> seen;
    for (const auto& r : reports) {
        seen.emplace_back(r.stage, r.progress);
        EXPECT_EQ(r.info, "");
    }
    EXPECT_THAT(
        seen,
        ElementsAre(std::pair{Stage::LocalVersion, 0.0f}, std::pair{Stage::FetchVersion, 0.1f},
                    std::pair{Stage::FetchVersion, 0.5f}, std::pair{Stage::FetchVersion, 0.5f},
                    std::pair{Stage::Finish, 0.0f}));
    // No request under "/res/" means that not even the index was fetched.
    EXPECT_THAT(RequestedPaths(), IsEmpty());

    auto fetch = server->LastRequest("/api/ver/fetch");
    ASSERT_TRUE(fetch);
    EXPECT_EQ(fetch->params.find("channel_id")->second, "quendral");
    EXPECT_EQ(fetch->params.find("platform_id")->second, "android");
    EXPECT_EQ(fetch->params.find("client_id")->second, "1");
    auto version = server->LastRequest("/api/ver/get");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->params.find("ver")->second, "2.18.4");
    EXPECT_EQ(version->params.find("force")->second, "rv2");
    EXPECT_EQ(version->status, 200);

    EXPECT_EQ(Updater::GetGateWayParam("client_ver"), "21804");
    EXPECT_EQ(Updater::GetGateWayProfileParam("force"), "rv2");
    EXPECT_FALSE(Updater::HasInner());
}

TEST_F(UpdateTest, NewGameBuildOffersItsUrlAndAsksNoVersion) {
    // 21900 is main 2, sub 1900, above the running 2.1804. The pass ends on that answer, before
    // the resource version is asked for.
    Serve({{"fetch", {{"client_ver", "21900"}}}});
    RunPass();
    EXPECT_THAT(Stages(), ElementsAre(Stage::LocalVersion, Stage::DownloadApk));
    EXPECT_EQ(reports.back().progress, 1.0f);
    EXPECT_EQ(hander->ForceUpdateURL, Origin() + "/apk/larkspin.apk");
    EXPECT_FALSE(server->LastRequest("/api/ver/get"));
}

// Every way the gateway can fail ends the pass with LagNet and nothing else.
TEST_F(UpdateTest, GatewayFailuresEndWithLagNet) {
    // A null gateway keeps the default answers and null faults mean none. The logged text tells
    // the failure paths apart, since they all end in the same stage.
    struct Case {
        const char* name;
        nlohmann::json gateway;
        nlohmann::json faults;
        const char* logged;
    };
    // Deep enough that copying the parsed value would overflow the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The bodies are broken at different depths: the whole answer, its data list, or the profile,
    // which is itself JSON inside a string. Bad answers log an exception or format message, while
    // error statuses and the time-out log a plain "failed".
    const Case cases[] = {
        {"fetch error status",
         {},
         {{{"path", "/api/ver/fetch"}, {"status", 503}}},
         "Updater._CheckVerFetch failed."},
        {"fetch times out",
         {},
         {{{"path", "/api/ver/fetch"}, {"delay_ms", 3000}}},
         "Updater._CheckVerFetch failed."},
        {"fetch body not JSON", {{"fetch", "{not json"}}, {}, "Updater._CheckVerFetch Exception"},
        {"no element 0", {{"fetch", "{\"data\": []}"}}, {}, "Updater._CheckVerFetch Exception"},
        {"profile not an object",
         {{"fetch", {{"profile", "[1, 2]"}}}},
         {},
         "Updater._CheckVerFetch Exception"},
        {"profile not JSON",
         {{"fetch", {{"profile", "rv2"}}}},
         {},
         "Updater._CheckVerFetch Exception"},
        {"fetch nests too deep",
         {{"fetch", R"({"data": [{"profile": "{}", "client_ver": )" + deep + "}]}"}},
         {},
         "Updater._CheckVerFetch Exception"},
        {"profile nests too deep",
         {{"fetch", {{"profile", "{\"force\": " + deep + "}"}}}},
         {},
         "Updater._CheckVerFetch Exception"},
        {"version nests too deep",
         {{"version", R"({"MainVersion": 2, "area": )" + deep + "}"}},
         {},
         "fromat failed www.text ="},
        {"version error status",
         {},
         {{{"path", "/api/ver/get"}, {"status", 500}}},
         "Updater.CheckUpdate failed."},
        {"version not a record", {{"version", "[1]"}}, {}, "fromat failed www.text = [1]"},
        {"version code 0",
         {{"version", {{"MainVersion", 0}, {"SubVersion", 0}}}},
         {},
         "fromat failed www.text ="},
    };
    Serve();
    // One second against the 3000 ms delay makes the time-out row fail in the client. The next
    // fixture sets the value back to 10.
    Updater::httpTimeout = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->UpdateGateway(Answers(c.gateway));
        // The empty list replaces the previous row's rules, which would otherwise stay in force.
        SetFaults(c.faults.is_null() ? nlohmann::json::array() : c.faults);
        reports.clear();
        // Several rows expect the same message, so an old line would let a later row pass wrongly.
        log.Clear();
        RunPass();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back().stage, Stage::LagNet);
        EXPECT_EQ(reports.back().progress, 0.0f);
        // The last stage alone would not show a Finish reported earlier in the pass.
        EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                                [](const Report& r) { return r.stage == Stage::Finish; }),
                  0);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_THAT(RequestedPaths(), IsEmpty());
    }
}

TEST_F(UpdateTest, GatewayThatIsNotListeningEndsWithLagNet) {
    engine::Settings::Set("gateway.url", "http://127.0.0.1:1");
    RunPass();
    EXPECT_THAT(Stages(), ElementsAre(Stage::LocalVersion, Stage::LagNet));
    // The fixture emptied the parameters and no answer came to fill them, so the lookup below
    // gives an empty string and logs an error.
    EXPECT_FALSE(Updater::gatewayParams);
    EXPECT_EQ(Updater::GetGateWayParam("client_ver"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "GetGateWayParam failed, cannot find the key: client_ver"));
}

TEST_F(UpdateTest, ClientVersionThatIsNotANumberDemandsNoBuild) {
    Serve({{"fetch", {{"client_ver", "soon"}}}, {"version", {{"SubVersion", 1804}}}});
    RunPass();
    EXPECT_EQ(reports.back().stage, Stage::Finish);
    // "soon" is read as 0.0, which is below 2.1804, so no new build is offered and the pass goes
    // on to the resource version.
    EXPECT_TRUE(log.Contains("_CompareUpdateGame: cur(2.1804) new(0.0)"));
}

// The stored version decides which resources the pass starts from.
TEST_F(UpdateTest, LocalVersionIsSettledFromTheStoredOne) {
    struct Case {
        const char* name;
        int32_t stored;
        bool downloadedIndex;  // a sound persistent index is there
        int32_t running;       // GameConfig.version afterwards
        int32_t storedAfter;
        bool indexKept;
    };
    // Running build 21804 is the yardstick. 21810 shares main 2 and has the higher sub, so it is
    // kept along with its index; 31804 has main 3, so version and index both fall back to the
    // packaged state.
    const Case cases[] = {
        {"first start", 0, false, 21804, 21804, false},
        {"same main, higher sub", 21810, true, 21810, 21810, true},
        {"other main version", 31804, true, 21804, 21804, false},
        // The persistent index was damaged and replaced by the packaged one: the stored
        // version must not hide the update the packaged files need.
        {"higher sub without its index", 21810, false, 21804, 21804, false},
    };
    // The pass ends at the gateway, right after the local version is settled.
    engine::Settings::Set("gateway.url", "http://127.0.0.1:1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreVersion(c.stored);
        // The running version is global; without this the 21810 of one row would leak into the
        // next.
        host::GameConfig::version = host::GameConfig::VersionInfo(host::GameVersion::code);
        fs::remove(DataPath("fat"));
        if (c.downloadedIndex) {
            // With no persistent index present, this loads the packaged one, and Save then writes
            // it out as a sound persistent index.
            XFat::Instance().Initialize(false);
            XFat::Instance().Save();
        } else {
            fixtures::WriteFile(DataPath("fat"), "{damaged");
        }
        reports.clear();
        RunPass();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front().stage, Stage::LocalVersion);
        EXPECT_EQ(host::GameConfig::version.GetVersionCode(), c.running);
        EXPECT_EQ(StoredVersion(), c.storedAfter);
        EXPECT_EQ(fs::exists(DataPath("fat")), c.indexKept);
    }
}

TEST_F(UpdateTest, DamagedIndexWithAHigherStoredVersionIsUpdatedAgain) {
    Serve();
    // 21805 is also what the default gateway announces. Trusting the stored number would therefore
    // end the pass with nothing fetched, although only the packaged v1 files are there.
    StoreVersion(21805);
    fixtures::WriteFile(DataPath("fat"), "not an index");
    RunPass();
    EXPECT_EQ(reports.back().stage, Stage::Finish);
    EXPECT_FALSE(RequestedPaths().empty());
    EXPECT_EQ(StoredVersion(), 21805);
    EXPECT_TRUE(XFat::Instance().isExternal);
}

TEST_F(UpdateTest, VersionComparison) {
    struct Case {
        const char* name;
        nlohmann::json version;
        bool updates;
    };
    // The main version decides before the sub version: 3.1 beats 2.1804, while 1.9999 loses to it.
    // The inner area updates even when the versions are equal.
    const Case cases[] = {
        {"same", {{"SubVersion", 1804}}, false},
        {"lower sub", {{"SubVersion", 1700}}, false},
        {"higher sub", {{"SubVersion", 1805}}, true},
        {"higher main", {{"MainVersion", 3}, {"SubVersion", 1}}, true},
        {"lower main, higher sub", {{"MainVersion", 1}, {"SubVersion", 9999}}, false},
        {"inner area, same version", {{"SubVersion", 1804}, {"area", "inner"}}, true},
    };
    Serve();
    // The inner area's files come from its own base; point it at the same tree.
    engine::Settings::Set("update.inner_res_url", Origin() + "/res/");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json answers = DefaultGateway();
        answers["version"].merge_patch(c.version);
        answers["fetch"]["profile"]["res_url"] = "";
        server->UpdateGateway(answers);
        // Otherwise an index fetched for an earlier row would count for this one.
        server->ClearRequests();
        // A row that updates moves the running version, the persistent index and the stored
        // version, so all three go back to the packaged state.
        host::GameConfig::version = host::GameConfig::VersionInfo(host::GameVersion::code);
        fs::remove(DataPath("fat"));
        StoreVersion(host::GameVersion::code);
        reports.clear();
        RunPass();
        EXPECT_EQ(reports.back().stage, Stage::Finish);
        // Every row ends in Finish, so the index request is what tells an update from none. Both
        // mounts serve the same tree, and a request under either counts.
        bool fetchedIndex = !RequestedPaths("/res/android/fat").empty() ||
                            !RequestedPaths("/pub/rv2/android/fat").empty();
        EXPECT_EQ(fetchedIndex, c.updates);
    }
}

TEST_F(UpdateTest, StartingAgainWhileWaitingForTheGatewayStopsTheOldPass) {
    Serve({{"version", {{"SubVersion", 1804}}}});
    // The count of 1 delays only the first pass's request; the second pass gets its answer at
    // once.
    SetFaults({{{"path", "/api/ver/fetch"}, {"delay_ms", 500}, {"count", 1}}});
    Updater::BeginUpdate(false);
    // Waits until the server has seen the request, so that the restart really hits a pass with an
    // answer pending.
    ASSERT_TRUE(RunUntil([&] { return server->LastRequest("/api/ver/fetch").has_value(); }));
    RunPass();
    // One LocalVersion per pass, and the first pass reported nothing after its own.
    EXPECT_THAT(Stages(), ElementsAre(Stage::LocalVersion, Stage::FetchVersion, Stage::Finish));
    // Stages merges the two neighbouring LocalVersion reports into one, so they are counted here
    // in the raw list.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const Report& r) { return r.stage == Stage::LocalVersion; }),
              2);
    // Let the old request come back: nothing more reaches the handler.
    size_t seen = reports.size();
    // The condition never holds, so frames run for the full second, twice the 500 ms delay. The
    // time-out result is expected and ignored.
    RunUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_EQ(reports.size(), seen);
}

TEST_F(UpdateTest, ListenerThatRestartsThePassOnLagNetEndsTheOldOne) {
    engine::Settings::Set("gateway.url", "http://127.0.0.1:1");
    int restarts = 0;
    hander->onUpdateStageChanged = [&](Stage stage) {
        reports.push_back({stage, hander->Progress, hander->LastInfo(), 0, 0});
        // Restarts from inside the callback, on the first LagNet only. The counter goes up on each
        // LagNet, so it ends at 2 after a single restart.
        if (stage == Stage::LagNet && restarts++ == 0) Updater::BeginUpdate(false);
    };
    RunPass();
    EXPECT_THAT(Stages(), ElementsAre(Stage::LocalVersion, Stage::LagNet, Stage::LocalVersion,
                                      Stage::LagNet));
    EXPECT_EQ(restarts, 2);
}

TEST_F(UpdateTest, BeginWithoutAHandlerStartsNothing) {
    Serve();
    // Undoes the constructor's SetUpdaterHander, so BeginUpdate finds no handler; it must refuse
    // at once, as no frames are run before the checks.
    Updater::Clear();
    Updater::BeginUpdate(false);
    EXPECT_FALSE(Updater::Running());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Updater.BeginUpdate: no UpdaterHander"));
    EXPECT_FALSE(server->LastRequest("/api/ver/fetch"));
    // Clear detached the handler and emptied its listeners.
    EXPECT_FALSE(hander->onUpdateStageChanged);
}

}  // namespace
}  // namespace update_test
