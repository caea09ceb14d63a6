/*
 * Checks the JSON answers of the two /api/ver endpoints, the log kept of client requests, and the
 * rules for query parameters. Most expected values come from the gateway section that
 * ServerFixture sets up, where {origin} stands for the running server's address, so a change to
 * those defaults must be matched here. The later tests change the gateway, once through the start
 * configuration and once through the control endpoint.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace devserver_test {
namespace {

TEST(Gateway, FetchWrapsTheParametersAndGivesTheProfileAsJsonText) {
    ServerFixture fx;
    HttpClient client;
    auto got = client.Get(fx.Url(ServerFixture::kFetchQuery));
    ASSERT_EQ(got.code, CURLE_OK);
    ASSERT_EQ(got.status, 200);
    auto params = got.Json().at("data").at(0);
    EXPECT_EQ(params.at("client_ver"), "21804");
    EXPECT_EQ(params.at("update_url"), fx.Url("/apk/larkspin.apk"));
    // The profile is an object in the configuration but travels as a string of JSON inside the
    // JSON answer, so it needs a second parse.
    ASSERT_TRUE(params.at("profile").is_string());
    auto profile = nlohmann::json::parse(params.at("profile").get<std::string>());
    EXPECT_EQ(profile.at("force"), "rv2");
    EXPECT_EQ(profile.at("res_url"), fx.Url("/res/"));
}

TEST(Gateway, VersionAnswerCarriesTheVersionRecordFields) {
    ServerFixture fx;
    HttpClient client;
    auto got = client.Get(fx.Url(ServerFixture::kVersionQuery));
    ASSERT_EQ(got.status, 200);
    auto version = got.Json();
    EXPECT_EQ(version.at("MainVersion"), 2);
    EXPECT_EQ(version.at("SubVersion"), 1805);
    EXPECT_EQ(version.at("ResRootPublishOVS"), fx.Url("/pub/"));
}

TEST(Gateway, RecordsWhatTheClientSent) {
    ServerFixture fx;
    HttpClient client;
    client.Get(fx.Url(ServerFixture::kVersionQuery));
    // Differs from the first request in ver, udid and os, so the checks below can tell the oldest
    // entry from the newest.
    client.Get(fx.Url("/api/ver/get?ver=2.18.5&udid=dev-2&os=ios&time=7&fw=1&force=rv2"));

    auto last = fx.Server().LastRequest("/api/ver/get");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->query, "ver=2.18.5&udid=dev-2&os=ios&time=7&fw=1&force=rv2");
    EXPECT_EQ(last->params.find("udid")->second, "dev-2");

    auto log = client.Get(fx.Url("/_control/requests")).Json();
    // Two, not three: the request that fetches the log is not in it. The list runs from oldest to
    // newest, while "last" keeps the newest entry for a path, keyed without its query.
    ASSERT_EQ(log.at("requests").size(), 2u);
    EXPECT_EQ(log["requests"][0]["params"]["ver"], "2.18.4");
    EXPECT_EQ(log["last"]["/api/ver/get"]["params"]["os"], "ios");
    EXPECT_EQ(log["last"]["/api/ver/get"]["status"], 200);

    client.Delete(fx.Url("/_control/requests"));
    EXPECT_TRUE(fx.Server().Requests().empty());
}

// One query and the answer it must get; `named` is read only when the status is 400.
struct QueryCase {
    const char* query;
    long status;
    const char* named;  // the parameter the answer names
};

TEST(Gateway, ChecksTheQueryTheClientSends) {
    // Presence and content are separate checks: a missing udid is refused, while an empty "udid="
    // passes. The accepted rows also show that an extra parameter and a negative time are
    // tolerated. For ver, "2.18" fails where "2.18.4" passes.
    const QueryCase cases[] = {
        {"/api/ver/fetch?channel_id=quendral&platform_id=android&client_id=1", 400, "time"},
        {"/api/ver/fetch?channel_id=quendral&platform_id=linux&client_id=1&time=5", 400,
         "platform_id"},
        {"/api/ver/fetch?channel_id=quendral&platform_id=unkown&client_id=one&time=5", 400,
         "client_id"},
        {"/api/ver/fetch?channel_id=&platform_id=ios&client_id=1&time=5&extra=1", 200, ""},
        {"/api/ver/get?ver=2.18&udid=u&os=android&time=5&fw=1&force=rv2", 400, "ver"},
        {"/api/ver/get?ver=2.18.4&udid=u&os=android&time=5&force=rv2", 400, "fw"},
        {"/api/ver/get?ver=2.18.4&udid=u&os=android&time=5&fw=1&force=rv1", 400, "force"},
        {"/api/ver/get?ver=2.18.4&os=android&time=5&fw=1&force=rv2", 400, "udid"},
        {"/api/ver/get?ver=2.18.4&udid=&os=osx&time=-3&fw=1&force=rv2", 200, ""},
    };
    ServerFixture fx;
    HttpClient client;
    for (const auto& c : cases) {
        auto got = client.Get(fx.Url(c.query));
        EXPECT_EQ(got.status, c.status) << c.query;
        if (c.status == 400) {
            // The quotes belong to the search, so looking for "ver" cannot be satisfied by a
            // longer word such as "version".
            EXPECT_NE(got.body.find(std::string("\"") + c.named + "\""), std::string::npos)
                << got.body;
        }
    }
}

TEST(Gateway, ValidationCanBeTurnedOffAndRawAnswersAreServedVerbatim) {
    // A string given as the version answer goes out as it stands, even though it is not JSON. The
    // merge leaves the default fetch answer in place, so the fetch request below still has
    // something to return.
    ServerFixture fx(nlohmann::json{{"gateway", {{"validate", false}, {"version", "{not json"}}}});
    HttpClient client;
    auto got = client.Get(fx.Url("/api/ver/get"));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "{not json");
    EXPECT_EQ(client.Get(fx.Url("/api/ver/fetch?x=1")).status, 200);
}

TEST(Gateway, AnswersCanBeReplacedAtRunTime) {
    ServerFixture fx;
    HttpClient client;
    auto changed =
        client.Post(fx.Url("/_control/gateway"),
                    R"({"version": {"MainVersion": 2, "SubVersion": 1900, "area": "inner"}})");
    ASSERT_EQ(changed.status, 200) << changed.body;
    auto version = client.Get(fx.Url(ServerFixture::kVersionQuery)).Json();
    EXPECT_EQ(version.at("SubVersion"), 1900);
    EXPECT_EQ(version.at("area"), "inner");

    // MainVersion must be a number, and the error gives the full path of the key.
    auto rejected =
        client.Post(fx.Url("/_control/gateway"), R"({"version": {"MainVersion": "2"}})");
    EXPECT_EQ(rejected.status, 400);
    EXPECT_NE(rejected.body.find("gateway.version.MainVersion"), std::string::npos)
        << rejected.body;
    // Still 1900, so the refused post changed nothing.
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kVersionQuery)).Json().at("SubVersion"), 1900);
}

}  // namespace
}  // namespace devserver_test
