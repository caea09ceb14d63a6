#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HostProcess.h"

namespace integration {

struct TestCerts;

// nginx in the foreground on a free loopback port, without a master process, everything it
// writes below `dir`, serving each folder of `locations` under its prefix ("/pub/rv2/"), over
// HTTPS when `certs` are given. Ready to accept when constructed; stopped when destroyed.
class NginxServer {
  public:
    using Locations = std::vector<std::pair<std::string, std::filesystem::path>>;

    static constexpr const char* PROGRAM = "/usr/sbin/nginx";
    static bool Installed() { return std::filesystem::exists(PROGRAM); }

    NginxServer(const std::filesystem::path& dir, const Locations& locations,
                const TestCerts* certs = nullptr);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" or its https form.
    std::string Origin() const;
    std::string AccessLog() const;

  private:
    std::filesystem::path dir_;
    int port_;
    bool https_;
    std::unique_ptr<HostProcess> process_;
};

}  // namespace integration
