/*
 * Runs the update check over HTTPS against a local server whose certificate was signed by a
 * throwaway CA. The CA and both certificates are made once for the suite; each test then serves
 * one of them and points the client at that CA. The two certificates are issued the same way and
 * differ in the names they carry, so the second test turns on the host name check alone.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "UpdateFixture.h"
#include "engine/core/Settings.h"
#include "support/TempFolder.h"

namespace update_test {
namespace {

using ::testing::ElementsAre;

// A test CA made with the openssl command, and two server certificates it signed: one for
// 127.0.0.1 and one for another host name.
class TlsUpdateTest : public UpdateTest {
  protected:
    static void SetUpTestSuite() {
        pki_ = new support::TempFolder;
        fixtures::WriteFile(*pki_ / "good.ext",
                            "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                            "subjectAltName=IP:127.0.0.1\n");
        fixtures::WriteFile(*pki_ / "other.ext",
                            "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"
                            "subjectAltName=DNS:other.example\n");
        // The chain stops at the first failing command, so made_ is true only when the CA and both
        // certificates exist. The .ext files come first because Issue hands them to openssl.
        made_ = Openssl(
                    "req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                    " -subj /CN=Update-Test-CA -keyout ca.key -out ca.pem"
                    " -addext basicConstraints=critical,CA:TRUE"
                    " -addext keyUsage=critical,keyCertSign,cRLSign") &&
                Issue("good", "127.0.0.1") && Issue("other", "other.example");
    }
    static void TearDownTestSuite() {
        delete pki_;
        pki_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(made_) << "openssl could not make the test CA"; }

    static bool Issue(const std::string& name, const std::string& cn) {
        return Openssl("req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=" +
                       cn + " -keyout " + name + ".key -out " + name + ".csr") &&
               Openssl("x509 -req -in " + name + ".csr -CA ca.pem -CAkey ca.key -CAcreateserial" +
                       " -days 2 -extfile " + name + ".ext -out " + name + ".pem");
    }
    // The cd lets the bare file names in the arguments resolve inside the temp folder. Output is
    // discarded, which leaves the exit status as the only sign of failure.
    static bool Openssl(const std::string& args) {
        std::string command =
            "cd '" + pki_->Path().string() + "' && openssl " + args + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    void ServeWith(const std::string& cert) {
        // 1804 equals the running build's sub version, so a pass that gets through TLS finishes
        // without a download.
        Serve({{"version", {{"SubVersion", 1804}}}},
              {{"tls",
                {{"cert", (*pki_ / (cert + ".pem")).string()},
                 {"key", (*pki_ / (cert + ".key")).string()}}}});
        // Needed in each test, because the fixture clears the settings on construction and
        // destruction.
        engine::Settings::Set("net.ca_bundle", (*pki_ / "ca.pem").string());
    }

    static support::TempFolder* pki_;
    static bool made_;
};

support::TempFolder* TlsUpdateTest::pki_ = nullptr;
bool TlsUpdateTest::made_ = false;

TEST_F(TlsUpdateTest, GatewayTrustedThroughTheConfiguredCaAnswers) {
    ServeWith("good");
    ASSERT_EQ(Origin().rfind("https://127.0.0.1:", 0), 0u);
    RunPass();
    EXPECT_THAT(Stages(), ElementsAre(Stage::LocalVersion, Stage::FetchVersion, Stage::Finish));
}

TEST_F(TlsUpdateTest, CertificateForAnotherHostIsRejectedThoughItsChainIsValid) {
    ServeWith("other");
    RunPass();
    EXPECT_THAT(Stages(), ElementsAre(Stage::LocalVersion, Stage::LagNet));
    EXPECT_TRUE(log.Contains("Updater._CheckVerFetch failed."));
    auto fetch = server->LastRequest("/api/ver/fetch");
    // Holds both when no request was recorded and when one was recorded without a 200.
    EXPECT_FALSE(fetch && fetch->status == 200);
}

}  // namespace
}  // namespace update_test
