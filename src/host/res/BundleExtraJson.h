/*
 * JSON helpers for the configuration records: Parse accepts only an object, then Read takes one
 * array at a time from it. The ordered JSON type keeps keys in the order they were written.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Reading and writing the pack-building configuration records.
namespace host {

namespace bundle_extra {

using Json = nlohmann::ordered_json;

inline Json Parse(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, so it and valid text such as []
    // end in the same error.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        throw std::runtime_error("pack-building configuration: not a JSON object");
    }
    return json;
}

inline void Read(const Json& json, const char* key, std::vector<std::string>& into) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    try {
        into = it->get<std::vector<std::string>>();
    } catch (const Json::exception&) {
        throw std::runtime_error(std::string("pack-building configuration: \"") + key +
                                 "\" is not an array of names");
    }
}

}  // namespace bundle_extra

}  // namespace host
