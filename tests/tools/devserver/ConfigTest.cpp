/*
 * Checks how devserver's JSON configuration is validated and how its paths are resolved.
 * ParseConfig takes parsed JSON and a base folder, LoadConfigFile takes a file and uses the folder
 * it lies in, and both report bad input as ConfigError. The last test carries one setting through
 * to a running server.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tools/devserver/Config.h"

namespace devserver_test {
namespace {

struct BadConfig {
    const char* json;
    const char* named;  // what the error message must name
};

TEST(Config, BadValuesAreRefusedNamingTheKey) {
    const BadConfig cases[] = {
        {R"({"listen": "0.0.0.0"})", "listen: \"0.0.0.0\" is not a loopback address"},
        {R"({"listen": "192.168.1.10"})", "listen: \"192.168.1.10\" is not a loopback"},
        {R"({"listen": "::"})", "listen: \"::\" is not a loopback"},
        {R"({"listen": "::ffff:127.0.0.1"})", "listen: \"::ffff:127.0.0.1\" is not a loopback"},
        {R"({"listen": "localhost"})", "listen: \"localhost\" is not an IP address"},
        {R"({"port": 70000})", "port: must be an integer from 0 to 65535"},
        {R"({"prot": 8080})", "prot: unknown key"},
        {R"({"tls": {"cert": "missing.pem", "key": "k.pem"}})", "tls.cert: no such file"},
        {R"({"mounts": [{"prefix": "res", "root": "."}]})", "mounts[0].prefix: required"},
        {R"({"mounts": [{"prefix": "/res", "root": "nowhere"}]})",
         "mounts[0].root: no such folder"},
        {R"({"faults": [{"path": "/a"}]})", "faults[0]: no fault given"},
        {R"({"faults": [{"status": 500}]})", "faults[0].path: required"},
        {R"({"faults": [{"path": "/a", "close_after": 1, "stall_after": 1}]})",
         "faults[0].close_after: cannot"},
        {R"({"faults": [{"path": "/a", "stall_ms": 10}]})",
         "faults[0].stall_ms: needs stall_after"},
        {R"({"faults": [{"path": "/a", "count": 0, "corrupt": true}]})",
         "faults[0].count: must be"},
        {R"({"faults": [{"path": "/a", "corupt": true}]})", "faults[0].corupt: unknown key"},
        {R"({"gateway": {"version": {"FatChecksumGroup": -1}}})",
         "gateway.version.FatChecksumGroup"},
        {R"({"gateway": {"fetch": {"client_ver": 21804}}})",
         "gateway.fetch.client_ver: must be a string"},
        {R"({"gateway": {"fetch": {"profile": {"res_url": 5}}}})", "gateway.fetch.profile.res_url"},
    };
    // The base folder is empty, so "missing.pem" and "nowhere" do not exist in it, while the root
    // "." does.
    support::TempFolder dir;
    for (const auto& c : cases) {
        try {
            devserver::ParseConfig(nlohmann::json::parse(c.json), dir.Path());
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const devserver::ConfigError& e) {
            // Another type of exception is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos)
                << c.json << " gave: " << e.what();
        }
    }
}

TEST(Config, LoopbackAddressesAreAccepted) {
    for (const char* address : {"127.0.0.1", "127.3.2.1", "::1"}) {
        EXPECT_NO_THROW(devserver::CheckLoopback(address, "listen")) << address;
    }
}

TEST(Config, FileLoadsWithPathsFromItsOwnFolder) {
    support::TempFolder dir;
    // The tree has to exist, because a mount whose root is no folder is refused.
    fixtures::WriteFile(dir / "site/tree/android/fat", "{}");
    auto file = fixtures::WriteFile(dir / "site/devserver.json",
                                    R"({"port": 0, "mounts": [{"prefix": "/res/", "root": "tree"}],
        "faults": [{"path": "/res/*", "delay_ms": 5}], "gateway": {"validate": false}})");
    auto config = devserver::LoadConfigFile(file);
    ASSERT_EQ(config.mounts.size(), 1u);
    // The trailing slash of "/res/" is dropped.
    EXPECT_EQ(config.mounts[0].prefix, "/res");
    // "tree" is taken from the folder of the configuration file, not from the working folder.
    EXPECT_EQ(config.mounts[0].root, dir.Path() / "site/tree");
    EXPECT_EQ(config.faults.at(0).delayMs, 5);
    EXPECT_FALSE(config.gateway.validate);

    // The first text is cut off; the second is well formed, but 1e400 is too large for a double.
    // Both must arrive as ConfigError and not as the JSON library's own exception.
    for (const char* text : {"{\"port\": ", "{\"port\": 1e400}"}) {
        auto broken = fixtures::WriteFile(dir / "broken.json", text);
        EXPECT_THROW(devserver::LoadConfigFile(broken), devserver::ConfigError) << text;
    }
    EXPECT_THROW(devserver::LoadConfigFile(dir.Path() / "absent.json"), devserver::ConfigError);
}

TEST(Config, AServerCanListenOnAnotherLoopbackAddress) {
    ServerFixture fx(nlohmann::json{{"listen", "127.0.0.2"}});
    // rfind from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(fx.Server().Origin().rfind("http://127.0.0.2:", 0), 0u);
    HttpClient client;
    EXPECT_EQ(client.Get(fx.Url(ServerFixture::kFatPath)).status, 200);
}

}  // namespace
}  // namespace devserver_test
