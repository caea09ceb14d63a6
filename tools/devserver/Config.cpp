/*
 * Turns JSON into a checked Config, keeping the struct's defaults for absent keys. LoadConfigFile
 * reads and parses a file, then hands the object and the file's folder to ParseConfig, which goes
 * through the keys with a JsonReader and passes nested values to their own parsers. Each reader
 * here calls RejectUnknown last, once the known keys have been asked for. Files and folders are
 * looked up on disk during parsing, so a wrong path is reported before a server is built.
 */
#include "tools/devserver/Config.h"

#include <arpa/inet.h>

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "tools/devserver/FaultTable.h"

namespace devserver {

namespace {

std::filesystem::path FromBase(const std::filesystem::path& baseDir, const std::string& path) {
    std::filesystem::path p(path);
    // With the base /srv, "certs/a.pem" becomes /srv/certs/a.pem, while "/etc/a.pem" stays as it
    // is.
    return p.is_absolute() ? p : baseDir / p;
}

std::filesystem::path RequiredFile(JsonReader& in, const std::string& key,
                                   const std::filesystem::path& baseDir) {
    auto value = in.String(key);
    if (!value || value->empty()) in.Fail(key, "required: a file path");
    // Dereferencing `value` relies on Fail not returning.
    auto path = FromBase(baseDir, *value);
    if (!std::filesystem::is_regular_file(path))
        in.Fail(key, fmt::format("no such file: {}", path.string()));
    return path;
}

TlsFiles ParseTls(const nlohmann::json& object, const std::filesystem::path& baseDir) {
    JsonReader in(object, "tls");
    // Braces evaluate left to right, so a bad "cert" is reported before a bad "key".
    TlsFiles tls{RequiredFile(in, "cert", baseDir), RequiredFile(in, "key", baseDir)};
    in.RejectUnknown();
    return tls;
}

Mount ParseMount(const nlohmann::json& object, const std::string& where,
                 const std::filesystem::path& baseDir) {
    JsonReader in(object, where);
    auto prefix = in.String("prefix").value_or("");
    if (prefix.empty() || prefix.front() != '/')
        in.Fail("prefix", "required: a URL path starting with \"/\"");
    // "/assets//" becomes "/assets"; the size check keeps a bare "/" from being trimmed to
    // nothing.
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();
    auto root = in.String("root");
    if (!root || root->empty()) in.Fail("root", "required: a folder");
    auto path = FromBase(baseDir, *root);
    if (!std::filesystem::is_directory(path))
        in.Fail("root", fmt::format("no such folder: {}", path.string()));
    in.RejectUnknown();
    return {prefix, path};
}

std::vector<Mount> ParseMounts(const nlohmann::json& list, const std::filesystem::path& baseDir) {
    if (!list.is_array()) throw ConfigError("mounts: must be an array of {\"prefix\", \"root\"}");
    std::vector<Mount> mounts;
    for (size_t i = 0; i < list.size(); ++i) {
        // The index goes into the reader's location, so a problem in the second entry is reported
        // under mounts[1].
        mounts.push_back(ParseMount(list[i], fmt::format("mounts[{}]", i), baseDir));
    }
    return mounts;
}

}  // namespace

void CheckLoopback(const std::string& address, const std::string& key) {
    unsigned char bytes[16] = {};
    // inet_pton takes numeric literals only and does no name lookup, so "localhost" ends in the
    // "not an IP address" error.
    if (inet_pton(AF_INET, address.c_str(), bytes) == 1) {
        if (bytes[0] == 127) return;
    } else if (inet_pton(AF_INET6, address.c_str(), bytes) == 1) {
        static const unsigned char kLoopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0, 0, 0, 0, 0, 1};
        if (std::equal(std::begin(bytes), std::end(bytes), std::begin(kLoopback6))) return;
    } else {
        throw ConfigError(
            fmt::format("{}: \"{}\" is not an IP address (use 127.0.0.1 or ::1)", key, address));
    }
    throw ConfigError(fmt::format(
        "{}: \"{}\" is not a loopback address; devserver listens on 127.0.0.0/8 or ::1 only", key,
        address));
}

Config ParseConfig(const nlohmann::json& object, const std::filesystem::path& baseDir) {
    JsonReader in(object, "");
    Config config;
    config.listen = in.String("listen").value_or(config.listen);
    CheckLoopback(config.listen, "listen");
    config.port = static_cast<int>(in.Integer("port", 0, 65535).value_or(0));
    if (const auto* tls = in.Value("tls")) config.tls = ParseTls(*tls, baseDir);
    // The bounds given for this and the other integers fit an int, so the casts lose nothing.
    config.threads = static_cast<int>(in.Integer("threads", 1, 1024).value_or(config.threads));
    config.keepAliveMax =
        static_cast<int>(in.Integer("keep_alive_max", 1, 100000).value_or(config.keepAliveMax));
    config.keepAliveTimeoutSec = static_cast<int>(
        in.Integer("keep_alive_timeout_s", 1, 3600).value_or(config.keepAliveTimeoutSec));
    if (const auto* gateway = in.Value("gateway")) config.gateway.Update(*gateway, "gateway");
    if (const auto* mounts = in.Value("mounts")) config.mounts = ParseMounts(*mounts, baseDir);
    if (const auto* faults = in.Value("faults"))
        config.faults = FaultTable::ParseList(*faults, "faults");
    in.RejectUnknown();
    return config;
}

Config LoadConfigFile(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream)
        throw ConfigError(fmt::format("cannot read the configuration file {}", file.string()));
    // An empty file leaves an empty string, which the parser rejects below like other bad JSON.
    std::stringstream text;
    text << stream.rdbuf();
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number past a double
        throw ConfigError(fmt::format("{}: not valid JSON: {}", file.string(), e.what()));
    }
    // A bare name such as "dev.json" has an empty parent path, so it is made absolute first;
    // started in /work, the base is then /work.
    auto baseDir = std::filesystem::absolute(file).parent_path();
    return ParseConfig(json, baseDir);
}

}  // namespace devserver
