/*
 * Runs the host against a local devserver and checks whole update passes. A test publishes a
 * version, serves it with a gateway configuration and perhaps faults, and runs the host. It then
 * compares three views of the result: the probe lines the host reported, the requests the server
 * saw, and the version, index and files left in the world. State in the world carries over from
 * one run to the next, so a second run continues from the first unless the data folder is removed.
 */
#include <gtest/gtest.h>

#include "TestCerts.h"
#include "UpdateWorld.h"
#include "tools/devserver/FaultTable.h"

namespace integration {

namespace {

namespace fs = std::filesystem;

// The data files an update from `from` to `to` leaves: the stored names of what changed.
std::set<std::string> ChangedFiles(const host::XFat::XFatInfo& to,
                                   const host::XFat::XFatInfo& from) {
    // Pairs of name and checksum are compared, so a new file and a file with new content both
    // count as changed. Files found only in the old index are not reported.
    EntrySet old = Entries(from);
    std::set<std::string> files;
    for (const auto& pack : to.packs) {
        if (!old.contains({pack->name, pack->checksum}))
            files.insert("bundle/" + host::XFat::StoredName(*pack));
    }
    for (const auto& file : to.files) {
        if (!old.contains({file->name, file->checksum}))
            files.insert("files/" + host::XFat::StoredName(*file));
    }
    return files;
}

// The requests for files of the resource tree, as "bundle/<name>" and "files/<name>".
std::multiset<std::string> FileRequests(const devserver::DevServer& server) {
    const std::string prefix = "/pub/rv2/android/";
    // A multiset keeps repeated requests for one file, which the retry and duplicate checks count.
    std::multiset<std::string> files;
    for (const auto& request : server.Requests()) {
        std::string_view path = request.path;
        // The index itself is left out, since it is requested to find out what changed and is no
        // data file.
        if (path.starts_with(prefix) && path != prefix + "fat")
            files.emplace(path.substr(prefix.size()));
    }
    return files;
}

std::string Show(const HostResult& result) {
    std::string text = "exit " + std::to_string(result.status) + "\n";
    for (const auto& line : result.probe)
        text += "  " + line + "\n";
    return text;
}

// For passes that must leave v1 as it was: its version is still the stored one, and no index was
// saved beside the packaged one.
void ExpectNothingCommitted(const UpdateWorld& world) {
    EXPECT_EQ(world.StoredVersion(), 21804);
    EXPECT_FALSE(world.PersistentIndex()) << "an index was committed";
    EXPECT_TRUE(world.Problems().empty());
}

class UpdatePass : public ::testing::Test {
  protected:
    // googletest builds a new fixture for each test, so each starts from a fresh world with only
    // v1 installed.
    void SetUp() override { world.InstallApp(V1()); }

    UpdateWorld world;
};

TEST_F(UpdatePass, UpToDateFinishesWithoutFetchingTheIndex) {
    fs::path v1 = world.Publish("v1", V1());
    auto server = UpdateWorld::Serve(UpdateWorld::GatewayConfig(1804, v1));
    HostResult run = world.Run(server->Origin());
    ASSERT_EQ(run.status, 0) << Show(run);
    EXPECT_EQ(run.probe.front(), "version v1");
    EXPECT_TRUE(run.Saw("stage LocalVersion 0.00 []")) << Show(run);
    EXPECT_TRUE(run.Saw("stage FetchVersion 0.50 []")) << Show(run);
    EXPECT_TRUE(run.Saw("end Finish")) << Show(run);
    // A result of -1 means that no such line was reported; other results are positions in the
    // probe, which the tests compare for order.
    EXPECT_EQ(run.Find("stage FetchManifest"), -1) << Show(run);
    EXPECT_FALSE(server->LastRequest("/pub/rv2/android/fat"));
    ASSERT_TRUE(server->LastRequest("/api/ver/get"));
    // The stored number 21804 is sent in dotted form: 2 * 10000 + 18 * 100 + 4 is 2.18.4.
    EXPECT_EQ(server->LastRequest("/api/ver/get")->params.find("ver")->second, "2.18.4");
    ExpectNothingCommitted(world);
}

// v1 -> v2 -> v3: only what changed is downloaded, the new scripts take effect at once, and what
// the newest index no longer names is deleted from the data folder.
TEST_F(UpdatePass, ResourceUpdatesDownloadWhatChangedAndDropWhatWentAway) {
    fs::path v2 = world.Publish("v2", V2());
    auto server = UpdateWorld::Serve(UpdateWorld::GatewayConfig(1805, v2));
    HostResult run = world.Run(server->Origin());
    ASSERT_EQ(run.status, 0) << Show(run);
    ASSERT_TRUE(run.Saw("end Finish")) << Show(run);
    int finish = run.Find("stage Finish");
    EXPECT_EQ(run.Find("version v1"), 0);
    // The v2 line must come after the Finish stage, because the new scripts start only once the
    // update is complete.
    EXPECT_GT(run.Find("version v2"), finish) << Show(run);
    EXPECT_GE(run.Find("stage DownloadRes 0.00"), 0) << Show(run);
    EXPECT_GT(run.Find("stage DownloadRes 1.00 []"), run.Find("stage DownloadRes 0.00"));

    std::set<std::string> changed = ChangedFiles(UpdateWorld::IndexOf(v2), world.PackagedIndex());
    ASSERT_EQ(changed.size(), 3u);  // the ui pack, game.version, game.extra
    EXPECT_EQ(world.DataFiles(), changed);
    auto requested = FileRequests(*server);
    // The set compares the names alone; the size check after it catches a name that was requested
    // more than once.
    EXPECT_EQ(std::set<std::string>(requested.begin(), requested.end()), changed);
    EXPECT_EQ(requested.size(), changed.size()) << "a file was fetched twice";
    EXPECT_EQ(world.StoredVersion(), 21805);
    ASSERT_TRUE(world.PersistentIndex());
    EXPECT_EQ(Entries(*world.PersistentIndex()), Entries(UpdateWorld::IndexOf(v2)));
    EXPECT_TRUE(world.Problems().empty());

    fs::path v3 = world.Publish("v3", V3());
    auto next = UpdateWorld::Serve(UpdateWorld::GatewayConfig(1806, v3));
    HostResult again = world.Run(next->Origin());
    ASSERT_EQ(again.status, 0) << Show(again);
    // The boot reads the packaged index; the pass switches to the persistent one.
    EXPECT_EQ(again.Find("version v1"), 0) << Show(again);
    EXPECT_GT(again.Find("version v3"), again.Find("stage Finish")) << Show(again);
    // The comparison is with the packaged v1 index and not with v2: the data folder has to hold
    // whatever differs from the package, including files fetched for v2 that v3 still names.
    EXPECT_EQ(world.DataFiles(), ChangedFiles(UpdateWorld::IndexOf(v3), world.PackagedIndex()));
    EXPECT_EQ(world.StoredVersion(), 21806);
    EXPECT_TRUE(world.Problems().empty());
}

TEST_F(UpdatePass, ANewGameBuildAsksForItWithoutAVersionRequest) {
    fs::path v2 = world.Publish("v2", V2());
    nlohmann::json config = UpdateWorld::GatewayConfig(1805, v2);
    // A client version above the installed 21804 makes the pass report the download address of a
    // new build and end before it asks for a resource version.
    config["gateway"]["fetch"]["client_ver"] = "21805";
    auto server = UpdateWorld::Serve(config);
    HostResult run = world.Run(server->Origin());
    ASSERT_EQ(run.status, 0) << Show(run);
    EXPECT_TRUE(run.Saw("stage DownloadApk 1.00 []")) << Show(run);
    EXPECT_TRUE(run.Saw("apk " + server->Origin() + "/apk/larkspin.apk")) << Show(run);
    EXPECT_TRUE(server->LastRequest("/api/ver/fetch"));
    EXPECT_FALSE(server->LastRequest("/api/ver/get"));
    ExpectNothingCommitted(world);
}

// Gateway failures end the pass with LagNet; failures of the index with Unknow.
TEST_F(UpdatePass, FailuresOfTheGatewayAndOfTheIndexEndThePass) {
    struct Case {
        const char* name;
        nlohmann::json faults;
        bool stopServer;
        const char* end;
    };
    // Since no case commits anything, each one starts from the same installed v1 and they can
    // share one world.
    const Case cases[] = {
        {"gateway down", nlohmann::json::array(), true, "LagNet"},
        {"parameters 503", {{{"path", "/api/ver/fetch"}, {"status", 503}}}, false, "LagNet"},
        {"version 500", {{{"path", "/api/ver/get"}, {"status", 500}}}, false, "LagNet"},
        {"index missing", {{{"path", "/pub/rv2/android/fat"}, {"status", 404}}}, false, "Unknow"},
    };
    fs::path v2 = world.Publish("v2", V2());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = UpdateWorld::Serve(UpdateWorld::GatewayConfig(1805, v2));
        server->SetFaults(devserver::FaultTable::ParseList(c.faults, "faults"));
        // The address is copied first because one case destroys the server, after which
        // connections to that port fail.
        std::string origin = server->Origin();
        if (c.stopServer) server.reset();
        HostResult run = world.Run(origin);
        // The host exits with 0 even when the pass fails; the failure shows only in the "end"
        // line.
        ASSERT_EQ(run.status, 0) << Show(run);
        EXPECT_TRUE(run.Saw(std::string("end ") + c.end)) << Show(run);
        EXPECT_EQ(run.Find("stage Finish"), -1) << Show(run);
        EXPECT_EQ(run.Find("stage DownloadRes"), -1) << Show(run);
        ExpectNothingCommitted(world);
    }
}

// A file that keeps arriving with wrong bytes is retried twice in silence; its third failure asks
// with its name in LastInfo. OK goes on; CANCEL commits nothing and reports no further stage.
TEST_F(UpdatePass, AFileWithWrongBytesIsRetriedThenAskedAbout) {
    fs::path v2 = world.Publish("v2", V2());
    // The second pack of v2 is ui. Its stored name is the one in the request path, while the
    // question shows the plain name.
    const std::string ui = "bundle/" + host::XFat::StoredName(*UpdateWorld::IndexOf(v2).packs[1]);
    for (const char* answer : {"CANCEL", "OK"}) {
        SCOPED_TRACE(answer);
        // The second answer must again find only the installed app, so that the ui pack has to be
        // downloaded anew.
        fs::remove_all(world.data);
        auto server = UpdateWorld::Serve(UpdateWorld::GatewayConfig(1805, v2));
        nlohmann::json rule = {{"path", "/pub/rv2/android/" + ui}, {"corrupt", true}};
        // With a count of 3 the fault is used up by the three failing downloads, and the one after
        // OK gets the right bytes. Without a count the file stays corrupt.
        if (std::string(answer) == "OK") rule["count"] = 3;
        server->SetFaults(
            devserver::FaultTable::ParseList(nlohmann::json::array({rule}), "faults"));
        HostResult run = world.Run(server->Origin(), {}, {{"PROBE_ANSWER", answer}});
        ASSERT_EQ(run.status, 0) << Show(run);
        int question = run.Find("question RETRY_DOWNLOAD_FILE [ui]");
        ASSERT_GE(question, 0) << Show(run);
        // The first question of the whole run must be this one, so the two earlier failures passed
        // without asking.
        EXPECT_EQ(run.Find("question"), question) << "asked before the third failure";
        auto requested = FileRequests(*server);
        if (std::string(answer) == "CANCEL") {
            EXPECT_EQ(requested.count(ui), 3u);
            // The line right after the question is the quit, so no stage was reported in between.
            EXPECT_EQ(run.probe[question + 1], "quit") << Show(run);
            ExpectNothingCommitted(world);
        } else {
            // Three corrupt downloads and the good one after OK make four requests.
            EXPECT_EQ(requested.count(ui), 4u);
            EXPECT_TRUE(run.Saw("version v2")) << Show(run);
            EXPECT_EQ(world.StoredVersion(), 21805);
            EXPECT_TRUE(world.Problems().empty());
        }
    }
}

// More than 20 MB on a carrier network asks first (after the DownloadRes 0 report); a LAN does
// not ask.
TEST_F(UpdatePass, ABigDownloadOnACarrierNetworkAsksFirst) {
    fs::path big = world.Publish("big", WithBigPack(V2()));
    auto server = UpdateWorld::Serve(UpdateWorld::GatewayConfig(1805, big));
    HostResult carrier =
        world.Run(server->Origin(), {"net.reachability=carrier"}, {{"PROBE_ANSWER", "CANCEL"}});
    ASSERT_EQ(carrier.status, 0) << Show(carrier);
    // The bracketed text begins with the download's size, here 25 and a fraction, which is above
    // the 20 MB limit.
    int start = carrier.Find("stage DownloadRes 0.00 [25.");
    int question = carrier.Find("question DOWNLOAD_WITHOUT_WIFI");
    ASSERT_GE(start, 0) << Show(carrier);
    EXPECT_EQ(question, start + 1) << Show(carrier);
    // This has to be checked before the LAN run, which downloads from the same server and adds to
    // its requests.
    EXPECT_TRUE(FileRequests(*server).empty()) << "downloaded before the answer";
    ExpectNothingCommitted(world);

    // The cancelled run committed nothing, so this one faces the same download and differs only in
    // the network setting.
    HostResult lan = world.Run(server->Origin(), {"net.reachability=lan"});
    ASSERT_EQ(lan.status, 0) << Show(lan);
    EXPECT_EQ(lan.Find("question"), -1) << Show(lan);
    EXPECT_TRUE(lan.Saw("version v2")) << Show(lan);
    EXPECT_TRUE(world.Problems().empty());
}

// Over HTTPS the gateway's certificate must be for the host asked: one for another name is
// rejected even though the test CA signed it.
TEST_F(UpdatePass, ACertificateForAnotherHostIsRejected) {
    fs::path v1 = world.Publish("v1", V1());
    struct Case {
        const char* san;
        const char* end;
    };
    // Both certificates are signed by a CA the host is told to accept, and the host connects to
    // 127.0.0.1. Only the alternative name decides between LagNet and Finish.
    for (const Case& c : {Case{"DNS:elsewhere.test", "LagNet"}, Case{"IP:127.0.0.1", "Finish"}}) {
        SCOPED_TRACE(c.san);
        // Each case has its own folder, named after its expected end, so the two sets of keys and
        // certificates stay apart.
        TestCerts certs(world.Root() / "certs" / c.end, c.san);
        // The gateway offers the version already installed, so the pass can finish without
        // downloading files and the outcome rests on the gateway connection.
        nlohmann::json config = UpdateWorld::GatewayConfig(1804, v1);
        config["tls"] = {{"cert", certs.cert.string()}, {"key", certs.key.string()}};
        auto server = UpdateWorld::Serve(config);
        HostResult run = world.Run(server->Origin(), {"net.ca_bundle=" + certs.ca.string()});
        ASSERT_EQ(run.status, 0) << Show(run);
        EXPECT_TRUE(run.Saw(std::string("end ") + c.end)) << Show(run);
    }
}

}  // namespace

}  // namespace integration
