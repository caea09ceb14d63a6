/*
 * Runs the parts of GUtility that depend on the engine: platform and memory settings, the version
 * record, the persistent folder and JSON posting. The plain tests need only the device fixture.
 * The request tests add a loopback server that records what arrives, and they must run engine
 * frames, because the completion callback comes from a later frame and not from the call itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/net/WebRequest.h"
#include "host/boot/GameConfig.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/host/util/DeviceFixture.h"

namespace {

namespace fs = std::filesystem;
using host::GUtility;

class GUtilityDeviceTest : public testing_support::DeviceFixture {};

TEST_F(GUtilityDeviceTest, PlatformNamesByPlatform) {
    struct Case {
        const char* platform;
        const char* name;
    };
    // The editor counts as windows, and a platform without a name of its own gets the spelling
    // "unkown", which callers see exactly like that.
    constexpr Case kCases[] = {
        {"android", "android"}, {"ios", "ios"},    {"windows", "windows"},
        {"editor", "windows"},  {"osx", "unkown"}, {"other", "unkown"},
    };
    for (const Case& c : kCases) {
        OnPlatform(c.platform);
        EXPECT_EQ(GUtility::GetPlatformName(), c.name) << c.platform;
    }
}

TEST_F(GUtilityDeviceTest, LowMemoryBelow1100Megabytes) {
    // The bound is exclusive: 1099 is low, 1100 is not. The setting is text, and "512" shows that
    // it is compared as a number, since as text it would sort after "1100".
    for (auto [mb, low] : {std::pair{"1099", true}, {"1100", false}, {"512", true}}) {
        engine::Settings::Set("device.memory_mb", mb);
        EXPECT_EQ(GUtility::IsLowMemoryDevice(), low) << mb;
    }
}

TEST_F(GUtilityDeviceTest, VersionFollowsTheRunningVersionRecord) {
    // The version record is static and the fixture does not reset it, so the test restores it. The
    // checks are EXPECTs, which carry on after a failure, so the restore is still reached.
    auto saved = host::GameConfig::version;
    host::GameConfig::version.SetVersionCode(21804);
    EXPECT_EQ(GUtility::GameVersion(), "2.18.4");
    EXPECT_EQ(GUtility::GameVersionCode(), 21804);
    host::GameConfig::version.SubVersion = 12345;  // not folded into the main version
    // The code is the main version times 10000 plus SubVersion: 20000 + 12345 = 32345.
    EXPECT_EQ(GUtility::GameVersionCode(), 32345);
    host::GameConfig::version = saved;
}

TEST_F(GUtilityDeviceTest, PersistentFolderAndItsPlainFiles) {
    EXPECT_EQ(GUtility::GetPersistentDataPath(), Data().string() + "/");
    // The names are written unsorted and one ends in .meta. The list below must come back sorted,
    // without the .meta file and without the folder created next, and the logged count is taken
    // after that filtering.
    for (const char* name : {"preferences", "fat", "fat.meta", "b.txt"})
        std::ofstream(Data() / name) << "x";
    GUtility::CreateDirectory(Data() / "bundle" / "deep");
    EXPECT_TRUE(fs::is_directory(Data() / "bundle" / "deep"));
    GUtility::CreateDirectory(Data() / "bundle");  // already there

    log.Clear();
    EXPECT_EQ(GUtility::GetFileNamesUnderPath(),
              (std::vector<std::string>{"b.txt", "fat", "preferences"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "3 file(s)"));

    // The test never creates this folder; listing it gives an empty result and no exception.
    engine::Application::SetFolders(dir_ / "app", dir_ / "missing");
    EXPECT_TRUE(GUtility::GetFileNamesUnderPath().empty());

    // A plain file in the parent position makes creation impossible, and the filesystem error
    // reaches the caller.
    std::ofstream(dir_ / "plain") << "x";
    EXPECT_THROW(GUtility::CreateDirectory(dir_ / "plain" / "sub"), fs::filesystem_error);
}

// Adds a local server that stores the last request it received. The handler runs on a server
// thread, so the test body must hold the mutex whenever it reads body, contentType or method.
class HttpRequestRawJsonTest : public testing_support::DeviceFixture {
  protected:
    HttpRequestRawJsonTest() {
        server.http().Post("/api/report",
                           [this](const httplib::Request& req, httplib::Response& res) {
                               std::lock_guard lock(mutex);
                               body = req.body;
                               contentType = req.get_header_value("Content-Type");
                               method = req.method;
                               res.set_content(R"({"ok":true})", "application/json");
                           });
        server.Start();
    }

    testing_support::LoopbackServer server;
    std::mutex mutex;
    std::string body, contentType, method;
};

TEST_F(HttpRequestRawJsonTest, PostsTheJsonAndHandsTheEndedRequestToDone) {
    std::shared_ptr<engine::WebRequest> answered;
    const std::string json = "{\"name\":\"Z\xC3\xBCrich\",\"n\":1}";
    GUtility::HttpRequestRawJson(server.Url("/api/report"), json,
                                 [&](std::shared_ptr<engine::WebRequest> r) { answered = r; });
    EXPECT_FALSE(answered);  // never within the call
    // An ASSERT, because the lines below dereference answered, which stays null if the wait times
    // out.
    ASSERT_TRUE(RunFramesUntil([&] { return answered != nullptr; }));
    EXPECT_TRUE(answered->IsDone());
    EXPECT_EQ(answered->ResponseCode(), 200);
    EXPECT_EQ(answered->Text(), R"({"ok":true})");
    EXPECT_EQ(answered->Error(), "");
    std::lock_guard lock(mutex);
    EXPECT_EQ(method, "POST");
    EXPECT_EQ(body, json);
    EXPECT_EQ(contentType, "application/json");
}

TEST_F(HttpRequestRawJsonTest, AFailedRequestStillReachesDoneAndNoDoneIsFine) {
    std::shared_ptr<engine::WebRequest> answered;
    // A refused connection is reported through the same callback as an answer, so callers must
    // check IsNetworkError before they use the response.
    GUtility::HttpRequestRawJson("http://127.0.0.1:1/none", "{}",
                                 [&](std::shared_ptr<engine::WebRequest> r) { answered = r; });
    ASSERT_TRUE(RunFramesUntil([&] { return answered != nullptr; }));
    EXPECT_TRUE(answered->IsNetworkError());
    EXPECT_FALSE(answered->Error().empty());

    GUtility::HttpRequestRawJson(server.Url("/api/report"), "{}", nullptr);
    // Without a callback the only sign of completion is on the server side. The lock is taken anew
    // for each poll, so the handler can get the mutex between frames.
    ASSERT_TRUE(RunFramesUntil([&] {
        std::lock_guard lock(mutex);
        return body == "{}";
    }));
}

TEST_F(HttpRequestRawJsonTest, NotAUrlIsRefusedBeforeAnythingStarts) {
    // Being well formed is not enough: the ftp address is refused for its scheme, and
    // "/api/report" has no scheme or host.
    for (const char* url : {"not a url", "", "ftp://127.0.0.1/x", "/api/report"}) {
        bool called = false;
        EXPECT_THROW(GUtility::HttpRequestRawJson(url, "{}", [&](auto) { called = true; }),
                     std::invalid_argument)
            << url;
        // A few frames give a wrongly queued callback the chance to show up.
        engine.RunFrames(3);
        EXPECT_FALSE(called) << url;
    }
}

}  // namespace
