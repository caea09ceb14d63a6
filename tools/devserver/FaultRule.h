#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// One configured misbehaviour for the paths that `path` matches (exact path or a glob with
// `*` and `?`, where `*` also crosses "/"). A rule may combine several actions; they run in
// this order: delay, status, then the body faults (corrupt, close_after or stall_after).
struct FaultRule {
    std::string path;
    std::optional<int64_t> count;  // applies to this many matching requests, then is spent
    int64_t delayMs = 0;
    std::optional<int> status;
    std::optional<size_t> closeAfter;  // body bytes sent before the connection is cut
    bool corrupt = false;              // flips the middle byte of the body
    std::optional<size_t> stallAfter;  // body bytes sent before going silent
    int64_t stallMs = 60000;

    static FaultRule FromJson(const nlohmann::json& object, const std::string& where);
    nlohmann::json ToJson() const;
    bool Matches(const std::string& requestPath) const;
    // The short text that request log lines show, e.g. "status=503 delay_ms=200".
    std::string Describe() const;
};

}  // namespace devserver
