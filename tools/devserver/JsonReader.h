#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// A configuration mistake; the message names the offending key ("faults[1].status: ...").
class ConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Typed, key-naming access to one JSON object of the configuration. Keys that were never asked
// for are typos as far as the reader knows, so RejectUnknown reports them.
class JsonReader {
  public:
    JsonReader(const nlohmann::json& object, std::string where);

    std::optional<std::string> String(const std::string& key);
    std::optional<int64_t> Integer(const std::string& key, int64_t min, int64_t max);
    std::optional<bool> Bool(const std::string& key);
    const nlohmann::json* Value(const std::string& key);

    std::string Name(const std::string& key) const;
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    void RejectUnknown() const;

  private:
    const nlohmann::json& object_;
    std::string where_;
    std::set<std::string> seen_;
};

}  // namespace devserver
