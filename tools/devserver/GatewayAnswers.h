#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// What the gateway serves. Either answer may be a JSON string instead of an object: it is then
// served verbatim, so malformed answers can be tried too.
struct GatewayAnswers {
    bool validate = true;                   // check the clients' query parameters
    std::optional<nlohmann::json> fetch;    // the parameter object, wrapped as {"data": [it]}
    std::optional<nlohmann::json> version;  // the version record's fields

    // Overrides what `object` names ("validate", "fetch", "version"); throws ConfigError.
    void Update(const nlohmann::json& object, const std::string& where);
};

}  // namespace devserver
