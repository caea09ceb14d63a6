/*
 * Checks that HTTPS requests accept a server when a configured CA signed its certificate and the
 * host name fits, and refuse it otherwise. The suite makes its own CA and server certificates with
 * the openssl command, serves a page from a loopback server with one of them, and sends a request
 * through SendAndWait, which drains the main-thread queue until the request completes. The
 * "net.ca_bundle" setting, which must be set before the request is sent, decides whether the test
 * CA counts. The last test looks at the combined bundle itself.
 */
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Settings.h"
#include "engine/net/CaBundle.h"
#include "engine/net/WebRequest.h"
#include "support/TempFolder.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/NetTestSupport.h"

namespace {

using testing_support::SendAndWait;

// A test CA and two server certificates it signed: one for 127.0.0.1, one for another host.
class TestPki {
  public:
    // The extension files come first because Issue reads them when it signs. The CA must exist
    // before Issue uses its key, and the && chain keeps that order and stops at the first failure,
    // which leaves ok false.
    TestPki() {
        Write("server.ext",
              "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
              "subjectAltName=IP:127.0.0.1\n");
        Write("other.ext",
              "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
              "subjectAltName=DNS:other.example\n");
        ok = Run("req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                 " -subj /CN=Larkspin-Test-CA -keyout ca.key -out ca.pem"
                 " -addext basicConstraints=critical,CA:TRUE"
                 " -addext keyUsage=critical,keyCertSign,cRLSign") &&
             Issue("server", "127.0.0.1") && Issue("other", "other.example");
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // Checks the chain to the CA but no host name, so the certificate for the other host passes
    // here.
    bool Verifies(const std::string& cert) const {
        return Run("verify -CAfile ca.pem " + cert + ".pem");
    }

    bool ok = false;

  private:
    // Makes a key and a signing request, then lets the CA sign the request. The subjectAltName is
    // taken from the .ext file of the same name, so that file must have been written before.
    bool Issue(const std::string& name, const std::string& cn) const {
        return Run("req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=" + cn +
                   " -keyout " + name + ".key -out " + name + ".csr") &&
               Run("x509 -req -in " + name + ".csr -CA ca.pem -CAkey ca.key -CAcreateserial" +
                   " -days 2 -extfile " + name + ".ext -out " + name + ".pem");
    }
    // Changes into the temporary folder first, so the arguments can use bare file names. The
    // output is dropped, and the exit status alone tells success.
    bool Run(const std::string& args) const {
        std::string command =
            "cd '" + dir.Path().string() + "' && openssl " + args + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
    }

    support::TempFolder dir;
};

class TlsTest : public ::testing::Test {
  protected:
    // One set of certificates serves the whole suite, so openssl generates the keys once and not
    // for each test.
    static void SetUpTestSuite() { pki = new TestPki(); }
    static void TearDownTestSuite() {
        delete pki;
        pki = nullptr;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so a machine without a working
    // openssl gets this message instead of puzzling TLS errors.
    void SetUp() override { ASSERT_TRUE(pki->ok) << "openssl could not make the test CA"; }
    // The test without the CA relies on "net.ca_bundle" being unset, so the setting may not
    // outlive a test.
    void TearDown() override { engine::Settings::Clear(); }

    // The handler is registered before the server starts, and the scheme passed to Start just
    // shapes the URL. The server stops when the returned pointer is destroyed.
    static std::unique_ptr<testing_support::LoopbackServer> Serve(const std::string& cert) {
        auto server = std::make_unique<testing_support::LoopbackServer>(pki->Path(cert + ".pem"),
                                                                        pki->Path(cert + ".key"));
        server->http().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("secure hello", "text/plain");
        });
        server->Start("https");
        return server;
    }

    static TestPki* pki;
};

TestPki* TlsTest::pki = nullptr;

TEST_F(TlsTest, ACertificateFromTheConfiguredCaIsTrusted) {
    auto server = Serve("server");
    engine::Settings::Set("net.ca_bundle", pki->Path("ca.pem"));
    auto request = engine::WebRequest::Get(server->Url("/hello"));
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_EQ(request->ResponseCode(), 200) << request->Error();
    EXPECT_EQ(request->Text(), "secure hello");
}

TEST_F(TlsTest, WithoutTheTestCaTheServerIsRejected) {
    auto server = Serve("server");
    auto request = engine::WebRequest::Get(server->Url("/hello"));
    // True means just that the request completed; one that failed completes as well, so the error
    // is checked separately.
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    // The handshake fails before any HTTP is exchanged, so there is neither a status code nor a
    // body.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_TRUE(request->Text().empty());
}

TEST_F(TlsTest, ACertificateForAnotherHostIsRejectedThoughItsChainIsValid) {
    // With the chain shown to be valid, the refusal below can be put down to the host name.
    ASSERT_TRUE(pki->Verifies("other"));
    auto server = Serve("other");
    engine::Settings::Set("net.ca_bundle", pki->Path("ca.pem"));
    auto request = engine::WebRequest::Get(server->Url("/hello"));
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_NE(request->Error().find("subject name"), std::string::npos) << request->Error();
    EXPECT_TRUE(request->Text().empty());
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty string, so callers check for that where it matters.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(TlsTest, TheExtraCaIsAddedToTheSystemCertificates) {
    CURL* easy = curl_easy_init();
    char* system = nullptr;
    // Asks libcurl for the path of its default CA file, which serves as the reference for the
    // comparison below.
    curl_easy_getinfo(easy, CURLINFO_CAINFO, &system);
    ASSERT_NE(system, nullptr);
    auto bundle = engine::CaBundle::With(pki->Path("ca.pem"), easy);
    curl_easy_cleanup(easy);
    ASSERT_NE(bundle, nullptr);
    std::string systemCerts = ReadAll(system);
    std::string testCa = ReadAll(pki->Path("ca.pem"));
    // An empty string is found at position 0 of any text, so without this check the next
    // comparison would prove nothing.
    ASSERT_FALSE(systemCerts.empty());
    EXPECT_EQ(bundle->find(systemCerts), 0u);
    // The search starts behind the system certificates, so the test CA must have been appended
    // after them and not merely be present.
    EXPECT_NE(bundle->find(testCa, systemCerts.size()), std::string::npos);
    // With no extra CA there is nothing to combine, and the null result tells the caller so.
    EXPECT_EQ(engine::CaBundle::With("", nullptr), nullptr);
}

}  // namespace
