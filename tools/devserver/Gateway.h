#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Mutex.h"
#include "tools/devserver/GatewayAnswers.h"

namespace devserver {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// The game gateway's two endpoints: the parameter fetch and the version request. Strings of
// the answers may hold "{origin}" (e.g. "http://127.0.0.1:8123") and "{port}", filled in when
// served, so answers can point at this server whatever port it got.
class Gateway {
  public:
    static constexpr const char* kFetchPath = "/api/ver/fetch";
    static constexpr const char* kVersionPath = "/api/ver/get";
    using Query = std::multimap<std::string, std::string>;

    explicit Gateway(GatewayAnswers answers);

    static bool Serves(const std::string& path);
    void SetOrigin(std::string origin, int port);
    // Replaces the answers `object` names; throws ConfigError naming the bad key.
    void Update(const nlohmann::json& object);
    Reply Answer(const std::string& path, const Query& query) const;

  private:
    static std::string CheckQuery(const std::string& path, const Query& query);
    std::string Body(const std::string& path, const nlohmann::json& answer) const;
    std::string FillPlaceholders(std::string text) const REQUIRES(mutex_);

    mutable engine::Mutex mutex_;
    GatewayAnswers answers_ GUARDED_BY(mutex_);
    std::string origin_ GUARDED_BY(mutex_);
    int port_ GUARDED_BY(mutex_) = 0;
};

}  // namespace devserver
