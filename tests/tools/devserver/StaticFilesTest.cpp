#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "TestSupport.h"

namespace devserver_test {
namespace {

TEST(StaticFiles, ServesTreeFilesWithTheirLengthIgnoringTheQuery) {
    ServerFixture fx;
    HttpClient client;
    auto fat = client.Get(fx.Url(std::string(ServerFixture::kFatPath) + "?r=1622823449"));
    EXPECT_EQ(fat.status, 200);
    EXPECT_EQ(fat.body, fx.Fat());

    // Larger than one piece, so it is streamed in several.
    auto bundle = client.Get(fx.Url(ServerFixture::kBundlePath));
    ASSERT_EQ(bundle.code, CURLE_OK);
    EXPECT_EQ(bundle.status, 200);
    EXPECT_EQ(bundle.contentLength, static_cast<curl_off_t>(fx.Bundle().size()));
    // A failing EXPECT_EQ would print two megabyte-long random strings.
    EXPECT_TRUE(bundle.body == fx.Bundle());
    EXPECT_EQ(fx.Server().LastRequest(ServerFixture::kBundlePath)->bytes, fx.Bundle().size());
}

// Without a length the body of an empty file would end only when the server closes the
// connection, so the client would wait for that and could not reuse it.
TEST(StaticFiles, AnEmptyFileHasLengthZeroAndKeepsTheConnection) {
    ServerFixture fx;
    HttpClient client;
    auto empty = client.Get(fx.Url("/res/android/files/empty.0"));
    ASSERT_EQ(empty.code, CURLE_OK);
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(empty.contentLength, 0);
    EXPECT_TRUE(empty.body.empty());
    auto next = client.Get(fx.Url(ServerFixture::kFatPath));
    EXPECT_EQ(next.status, 200);
    EXPECT_EQ(next.newConnections, 0);
}

TEST(StaticFiles, PathsOutsideTheTreesAreNotFound) {
    ServerFixture fx;
    HttpClient client;
    // HttpClient sends paths unnormalised, so the dot segments reach the server; %2e%2e is ".." in
    // encoded form. /res/android/bundle is an existing folder and still gives 404, and /resx
    // checks that a prefix ends at a slash.
    for (const char* path : {"/res/android/bundle/missing.1", "/res/android/bundle",
                             "/res/../secret.txt", "/res/android/%2e%2e/../secret.txt",
                             "/resx/android/fat", "/secret.txt", "/_control/nothing"}) {
        auto got = client.Get(fx.Url(path));
        EXPECT_EQ(got.status, 404) << path;
        EXPECT_EQ(got.body.find("not for clients"), std::string::npos) << path;
    }
}

TEST(StaticFiles, KeptAliveConnectionIsReused) {
    ServerFixture fx;
    {
        HttpClient client;
        auto first = client.Get(fx.Url(ServerFixture::kFatPath));
        auto second = client.Get(fx.Url(ServerFixture::kBundlePath));
        auto third = client.Get(fx.Url(ServerFixture::kFetchQuery));
        ASSERT_EQ(third.status, 200);
        EXPECT_EQ(first.newConnections, 1);
        EXPECT_EQ(second.newConnections, 0);
        EXPECT_EQ(third.newConnections, 0);
    }
    auto requests = fx.Server().Requests();
    ASSERT_EQ(requests.size(), 3u);
    // The same client port on the first and third request shows, from the server's side, that they
    // shared a connection.
    EXPECT_EQ(requests[0].remotePort, requests[2].remotePort);
}

// An idle kept-alive connection must not hold Stop for the keep-alive timeout (an hour here).
TEST(StaticFiles, StopClosesIdleKeptAliveConnections) {
    ServerFixture fx(nlohmann::json{{"keep_alive_timeout_s", 3600}});
    HttpClient client;
    ASSERT_EQ(client.Get(fx.Url(ServerFixture::kFatPath)).status, 200);
    auto stopped = std::async(std::launch::async, [&fx] { fx.Server().Stop(); });
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(60)), std::future_status::ready);
}

}  // namespace
}  // namespace devserver_test
