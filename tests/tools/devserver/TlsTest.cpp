/*
 * Runs devserver with a certificate made on the spot and checks which clients accept it. The suite
 * generates its keys and certificates once, into a folder that all its tests share; SetUp fails
 * each test when that did not work. TlsConfig turns file names in that folder into the "tls"
 * setting that ServerFixture merges into its configuration.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TestSupport.h"

namespace devserver_test {
namespace {

// A test CA and a server certificate for 127.0.0.1 and localhost that it signed, made with the
// openssl command once for the suite.
class Tls : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new support::TempFolder;
        // Clients compare the host in the address with these names: the IP entry serves the
        // fixture's own addresses, the DNS entry those with localhost.
        fixtures::WriteFile(*dir_ / "server.ext",
                            "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                            "extendedKeyUsage=serverAuth\n");
        auto d = dir_->Path().string();
        auto cmd =
            "cd '" + d + "' && " +
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj '/CN=devserver test CA' -keyout ca.key -out ca.pem && "
            "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
            "-subj '/CN=localhost' -keyout server.key -out server.csr && "
            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 "
            "-extfile server.ext -out server.pem";
        // The steps are joined with &&, so 0 means that every one of them succeeded.
        generated_ = std::system((cmd + " > openssl.log 2>&1").c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without its certificates.
        ASSERT_TRUE(generated_) << "openssl failed, see " << (dir_->Path() / "openssl.log");
    }

    static nlohmann::json TlsConfig(const std::string& cert, const std::string& key) {
        return {
            {"tls",
             {{"cert", (dir_->Path() / cert).string()}, {"key", (dir_->Path() / key).string()}}}};
    }
    static std::filesystem::path Ca() { return dir_->Path() / "ca.pem"; }

    static support::TempFolder* dir_;
    static bool generated_;
};

support::TempFolder* Tls::dir_ = nullptr;
bool Tls::generated_ = false;

TEST_F(Tls, ClientTrustingTheTestCaGetsTheFilesOverHttps) {
    ServerFixture fx(TlsConfig("server.pem", "server.key"));
    EXPECT_EQ(fx.Server().Origin().rfind("https://127.0.0.1:", 0), 0u);
    HttpClient client;
    // The CA is known only to this suite, so verification can succeed only through this file.
    client.SetCaFile(Ca());
    auto bundle = client.Get(fx.Url(ServerFixture::kBundlePath));
    ASSERT_EQ(bundle.code, CURLE_OK) << curl_easy_strerror(bundle.code);
    EXPECT_TRUE(bundle.body == fx.Bundle());
    auto byName = client.Get("https://localhost:" + std::to_string(fx.Server().Port()) +
                             ServerFixture::kFetchQuery);
    ASSERT_EQ(byName.code, CURLE_OK) << curl_easy_strerror(byName.code);
    // The profile is a string that itself holds JSON, hence the second parse.
    auto profile = nlohmann::json::parse(byName.Json()["data"][0]["profile"].get<std::string>());
    EXPECT_EQ(profile["res_url"], fx.Url("/res/"));
    // curl keeps connections by host name, so localhost does not reuse the one made to 127.0.0.1.
    EXPECT_EQ(byName.newConnections, 1);
}

TEST_F(Tls, ClientWithoutTheCaRefusesTheServer) {
    ServerFixture fx(TlsConfig("server.pem", "server.key"));
    HttpClient client;
    auto got = client.Get(fx.Url(ServerFixture::kFatPath));
    // The exact code matters: a server that could not be reached would fail as well, but
    // differently.
    EXPECT_EQ(got.code, CURLE_PEER_FAILED_VERIFICATION) << curl_easy_strerror(got.code);
}

TEST_F(Tls, KeyThatDoesNotMatchTheCertificateIsAnError) {
    // Both files exist and are well formed, so only the mismatch between them can be refused.
    EXPECT_THROW(ServerFixture fx(TlsConfig("server.pem", "ca.key")), std::runtime_error);
}

}  // namespace
}  // namespace devserver_test
