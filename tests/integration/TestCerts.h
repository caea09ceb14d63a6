#pragma once

#include <filesystem>
#include <string>

namespace integration {

// A test CA ("ca.pem") and a server certificate it signed ("server.pem", "server.key") for the
// subject alternative names `san` (as openssl writes them: "IP:127.0.0.1,DNS:localhost"), made
// with the openssl command in `dir`. Throws when openssl fails.
struct TestCerts {
    TestCerts(const std::filesystem::path& dir, const std::string& san);
    std::filesystem::path ca, cert, key;
};

}  // namespace integration
