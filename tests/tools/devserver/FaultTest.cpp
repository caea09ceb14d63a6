/*
 * Runs a real devserver in the test process and checks that its fault rules spoil answers the way
 * a client would see it: cut or altered bodies, forced statuses, delays and stalls. Rules arrive
 * either in the start configuration, which ServerFixture merges over its defaults, or at run time
 * through the control endpoint. Each test starts its own server, so rule counters and the request
 * log begin empty. Where both ends matter, the client's result is compared with the server's own
 * record.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TestSupport.h"

namespace devserver_test {
namespace {

using std::chrono::milliseconds;

// The outer braces hold one pair that starts with a string, so nlohmann::json builds the object
// {"faults": [...]} and not an array.
nlohmann::json Faults(nlohmann::json rules) {
    return {{"faults", std::move(rules)}};
}

TEST(Faults, CloseAfterCutsTheBodyShort) {
    ServerFixture fx(Faults({{{"path", ServerFixture::kBundlePath}, {"close_after", 1000}}}));
    HttpClient client;
    auto got = client.Get(fx.Url(ServerFixture::kBundlePath));
    // libcurl gives this code when the connection closes before Content-Length is reached, so the
    // header must still announce all 1048576 bytes while 1000 arrive.
    EXPECT_EQ(got.code, CURLE_PARTIAL_FILE);
    EXPECT_EQ(got.contentLength, static_cast<curl_off_t>(fx.Bundle().size()));
    EXPECT_TRUE(got.body == fx.Bundle().substr(0, 1000));
    auto record = fx.Server().LastRequest(ServerFixture::kBundlePath);
    EXPECT_EQ(record->bytes, 1000u);
    EXPECT_EQ(record->fault, "close_after=1000");
}

TEST(Faults, CorruptFlipsOneByteAndKeepsTheSize) {
    ServerFixture fx(Faults({{{"path", ServerFixture::kBundlePath}, {"corrupt", true}}}));
    HttpClient client;
    auto got = client.Get(fx.Url(ServerFixture::kBundlePath));
    ASSERT_EQ(got.code, CURLE_OK);
    // An ASSERT, because the loop below indexes both strings by the size of the received one.
    ASSERT_EQ(got.body.size(), fx.Bundle().size());
    size_t differing = 0;
    for (size_t i = 0; i < got.body.size(); ++i)
        differing += got.body[i] != fx.Bundle()[i];
    EXPECT_EQ(differing, 1u);
}

TEST(Faults, StatusWithCountFailsTwiceThenSucceeds) {
    ServerFixture fx(Faults({{{"path", "/res/android/*"}, {"status", 503}, {"count", 2}}}));
    HttpClient client;
    std::vector<long> statuses;
    for (int i = 0; i < 3; ++i)
        statuses.push_back(client.Get(fx.Url(ServerFixture::kFatPath)).status);
    // The first two requests use up the count, and the third falls through to the real file.
    EXPECT_EQ(statuses, (std::vector<long>{503, 503, 200}));
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kFatPath)).body, fx.Fat());
    // Four requests matched the path, yet the counter stays at 2: a spent rule no longer counts.
    EXPECT_EQ(fx.Server().Faults()[0]["used"], 2);
}

TEST(Faults, GlobMatchesOnlyItsPathsAndTheFirstLiveRuleApplies) {
    // main.lua.12345 matches the first two globs, with one ? for each of the five digits. The
    // first request spends the single use of the 500 rule, so the second reaches the 404 rule. The
    // fetch rule names no query, yet must match a request that has one.
    ServerFixture fx(Faults({{{"path", "/res/android/files/*"}, {"status", 500}, {"count", 1}},
                             {{"path", "/res/android/files/main.lua.?????"}, {"status", 404}},
                             {{"path", "/api/ver/fetch"}, {"status", 502}}}));
    HttpClient client;
    EXPECT_EQ(client.Get(fx.Url("/res/android/files/main.lua.12345")).status, 500);
    EXPECT_EQ(client.Get(fx.Url("/res/android/files/main.lua.12345")).status, 404);
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kBundlePath)).status, 200);
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kFetchQuery)).status, 502);
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kVersionQuery)).status, 200);
}

TEST(Faults, DelayHoldsTheAnswerBack) {
    ServerFixture fx(Faults({{{"path", "/api/ver/get"}, {"delay_ms", 300}}}));
    HttpClient client;
    auto got = client.Get(fx.Url(ServerFixture::kVersionQuery));
    EXPECT_EQ(got.status, 200);
    // The bound sits 50 ms below the configured delay, which leaves room for timer rounding.
    EXPECT_GE(got.elapsed, milliseconds(250));
}

TEST(Faults, StallIsSeenAsAClientTimeout) {
    ServerFixture fx(Faults({{{"path", ServerFixture::kBundlePath}, {"stall_after", 100}},
                             {{"path", "/api/ver/get"}, {"stall_after", 0}}}));
    HttpClient client;
    // No stall_ms is set, so the default stall must outlast this limit. Both requests below wait
    // it out, which makes the test last about two seconds.
    client.SetTimeout(milliseconds(1000));
    auto file = client.Get(fx.Url(ServerFixture::kBundlePath));
    EXPECT_EQ(file.code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(file.body.size(), 100u);
    auto version = client.Get(fx.Url(ServerFixture::kVersionQuery));
    EXPECT_EQ(version.code, CURLE_OPERATION_TIMEDOUT);
    EXPECT_EQ(version.status, 200);  // the headers came, the body never did
}

TEST(Faults, StoppingEndsAStallAtOnce) {
    ServerFixture fx(
        Faults({{{"path", ServerFixture::kFatPath}, {"stall_after", 0}, {"stall_ms", 60000}}}));
    // Written by the request thread and read here only after join(), so it needs no lock.
    Fetched got;
    std::thread request([&] {
        HttpClient client;
        client.SetTimeout(milliseconds(20000));
        got = client.Get(fx.Url(ServerFixture::kFatPath));
    });
    // Waits until the rule has been taken. Stopping earlier could beat the request to the server,
    // and then no stall would be ended.
    while (fx.Server().Faults()[0]["used"] == 0)
        std::this_thread::sleep_for(milliseconds(5));
    auto start = std::chrono::steady_clock::now();
    // The fixture's destructor calls Stop() again, so a second call must be harmless.
    fx.Server().Stop();
    auto stopping = std::chrono::steady_clock::now() - start;
    request.join();
    // Five seconds is far below both the 60 s stall and the 20 s client limit, so neither running
    // out can pass for a prompt stop.
    EXPECT_LT(stopping, std::chrono::seconds(5));
    EXPECT_NE(got.code, CURLE_OK);
    EXPECT_NE(got.code, CURLE_OPERATION_TIMEDOUT);
}

TEST(Faults, ControlEndpointReplacesTheRulesBetweenPasses) {
    ServerFixture fx;
    HttpClient client;
    auto set = client.Post(
        fx.Url("/_control/faults"),
        R"([{"path": "/res/*", "status": 500, "count": 1}, {"path": "/x", "corrupt": true}])");
    ASSERT_EQ(set.status, 200) << set.body;
    // The rules may be posted as a bare array, as here, or inside a "faults" object, as further
    // down.
    EXPECT_EQ(set.Json()["faults"].size(), 2u);
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kFatPath)).status, 500);
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kFatPath)).status, 200);

    auto listed = client.Get(fx.Url("/_control/faults")).Json();
    EXPECT_EQ(listed["faults"][0]["used"], 1);
    EXPECT_EQ(listed["faults"][1]["path"], "/x");

    auto wrapped = client.Post(fx.Url("/_control/faults"),
                               R"({"faults": [{"path": "/res/*", "status": 418}]})");
    ASSERT_EQ(wrapped.status, 200) << wrapped.body;
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kFatPath)).status, 418);

    auto rejected =
        client.Post(fx.Url("/_control/faults"), R"([{"path": "/res/*", "status": 99}])");
    EXPECT_EQ(rejected.status, 400);
    EXPECT_NE(rejected.body.find("faults[0].status"), std::string::npos) << rejected.body;
    EXPECT_EQ(client.Post(fx.Url("/_control/faults"), "[{").status, 400);
    // Two bad posts came before this, one with an invalid status and one with broken JSON. A post
    // must be accepted whole before it replaces anything.
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kFatPath)).status, 418);  // the old rules stay

    client.Delete(fx.Url("/_control/faults"));
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kFatPath)).status, 200);
    // Control requests stay out of the log, so tests that count requests are not disturbed by
    // their own control calls.
    EXPECT_TRUE(fx.Server().LastRequest("/_control/faults") == std::nullopt);
}

}  // namespace
}  // namespace devserver_test
