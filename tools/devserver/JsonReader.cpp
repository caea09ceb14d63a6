/*
 * Reads typed values from one JSON object and turns mistakes into a ConfigError that names the
 * full key. The typed getters go through Value, which records the key as seen; RejectUnknown
 * compares the object's keys with that record, so it belongs after the last lookup. The reader
 * keeps a reference to the object, which must outlive it.
 */
#include "tools/devserver/JsonReader.h"

#include <fmt/format.h>

namespace devserver {

JsonReader::JsonReader(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) {
        throw ConfigError(
            fmt::format("{}: must be a JSON object", where_.empty() ? "config" : where_));
    }
}

const nlohmann::json* JsonReader::Value(const std::string& key) {
    seen_.insert(key);
    auto it = object_.find(key);
    // Points into object_. A key holding JSON null gives a non-null pointer, so the typed getters
    // report a wrong type instead of treating it as absent.
    return it == object_.end() ? nullptr : &*it;
}

std::optional<std::string> JsonReader::String(const std::string& key) {
    const auto* value = Value(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) Fail(key, "must be a string");
    return value->get<std::string>();
}

std::optional<int64_t> JsonReader::Integer(const std::string& key, int64_t min, int64_t max) {
    const auto* value = Value(key);
    if (!value) return std::nullopt;
    // nlohmann keeps non-negative numbers as unsigned, so both kinds are checked against the range.
    std::optional<int64_t> n;
    if (value->is_number_unsigned()) {
        auto u = value->get<uint64_t>();
        // Compared as unsigned before the cast, so values beyond int64_t cannot wrap. A negative
        // max would turn huge in that comparison, hence the max >= 0 test.
        if (max >= 0 && u <= static_cast<uint64_t>(max)) n = static_cast<int64_t>(u);
    } else if (value->is_number_integer()) {
        n = value->get<int64_t>();
    }
    // n is also empty for a wrong type, so 1.0 and "1" end here too.
    if (!n || *n < min || *n > max)
        Fail(key, fmt::format("must be an integer from {} to {}", min, max));
    return n;
}

std::optional<bool> JsonReader::Bool(const std::string& key) {
    const auto* value = Value(key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) Fail(key, "must be true or false");
    return value->get<bool>();
}

std::string JsonReader::Name(const std::string& key) const {
    return where_.empty() ? key : where_ + "." + key;
}

void JsonReader::Fail(const std::string& key, const std::string& problem) const {
    throw ConfigError(fmt::format("{}: {}", Name(key), problem));
}

void JsonReader::RejectUnknown() const {
    for (const auto& [key, value] : object_.items()) {
        if (!seen_.contains(key)) Fail(key, "unknown key");
    }
}

}  // namespace devserver
