/*
 * Makes a CA and a server certificate in three openssl runs that build on each other's files: the
 * CA, the server's key and request, then the signature.
 */
#include "TestCerts.h"

#include <cstdlib>
#include <stdexcept>

#include "fixtures/FixtureTree.h"

namespace integration {

namespace {

// openssl runs inside dir, so the file names in args are relative to it. Each run overwrites
// openssl.log.
void Openssl(const std::filesystem::path& dir, const std::string& args) {
    std::string command = "cd '" + dir.string() + "' && openssl " + args + " > openssl.log 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl failed: " + args);
}

}  // namespace

TestCerts::TestCerts(const std::filesystem::path& dir, const std::string& san)
    : ca(dir / "ca.pem"), cert(dir / "server.pem"), key(dir / "server.key") {
    std::filesystem::create_directories(dir);
    const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    Openssl(dir,
            "req -x509 " + ec + " -days 2 -subj '/CN=larkspin test CA' -keyout ca.key -out ca.pem");
    Openssl(dir,
            "req " + ec + " -subj '/CN=larkspin test server' -keyout server.key -out server.csr");
    // Signing a request does not copy its extensions by default, so the alternative names are
    // passed in this file.
    fixtures::WriteFile(dir / "server.ext",
                        "subjectAltName=" + san + "\nbasicConstraints=CA:FALSE\n");
    Openssl(dir,
            "x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 "
            "-extfile server.ext -out server.pem");
}

}  // namespace integration
