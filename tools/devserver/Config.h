#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/devserver/FaultRule.h"
#include "tools/devserver/GatewayAnswers.h"
#include "tools/devserver/JsonReader.h"
#include "tools/devserver/ResourceMounts.h"

namespace devserver {

struct TlsFiles {
    std::filesystem::path cert;  // PEM, may hold the chain
    std::filesystem::path key;   // PEM, unencrypted
};

struct Config {
    std::string listen = "127.0.0.1";
    int port = 0;  // 0 picks a free port
    std::optional<TlsFiles> tls;
    int threads = 16;  // connections served at once, stalled ones included
    int keepAliveMax = 100;
    int keepAliveTimeoutSec = 1;
    GatewayAnswers gateway;
    std::vector<Mount> mounts;
    std::vector<FaultRule> faults;
};

// Relative paths in the configuration are taken from `baseDir`. Throws ConfigError.
Config ParseConfig(const nlohmann::json& object, const std::filesystem::path& baseDir);
Config LoadConfigFile(const std::filesystem::path& file);
// The server listens on loopback addresses only: 127.0.0.0/8 or ::1, as literals.
void CheckLoopback(const std::string& address, const std::string& key);

}  // namespace devserver
