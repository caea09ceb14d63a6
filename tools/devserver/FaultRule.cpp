/*
 * Converts a fault rule between JSON and its fields, matches it against request paths and
 * describes it for the log. FromJson checks single values first and combinations afterwards, so a
 * rule it returns has at least one action. ToJson uses the same keys.
 */
#include "tools/devserver/FaultRule.h"

#include <fnmatch.h>

#include <fmt/format.h>

#include "tools/devserver/JsonReader.h"

namespace devserver {

namespace {

// Upper bounds for input: 2^40 for counts and byte positions, and 86,400,000 ms, one day, for
// times.
constexpr int64_t kLargest = int64_t{1} << 40;
constexpr int64_t kMaxMs = int64_t{24} * 3600 * 1000;

}  // namespace

FaultRule FaultRule::FromJson(const nlohmann::json& object, const std::string& where) {
    JsonReader in(object, where);
    FaultRule rule;
    auto path = in.String("path");
    if (!path || path->empty() || path->front() != '/') {
        in.Fail("path", "required: a URL path starting with \"/\" (exact or a glob)");
    }
    rule.path = *path;
    rule.count = in.Integer("count", 1, kLargest);
    rule.delayMs = in.Integer("delay_ms", 0, kMaxMs).value_or(0);
    if (auto status = in.Integer("status", 200, 599)) rule.status = static_cast<int>(*status);
    // Zero is a real value here: it cuts the connection before the first body byte, while an
    // absent key leaves the field unset.
    if (auto n = in.Integer("close_after", 0, kLargest)) rule.closeAfter = static_cast<size_t>(*n);
    rule.corrupt = in.Bool("corrupt").value_or(false);
    if (auto n = in.Integer("stall_after", 0, kLargest)) rule.stallAfter = static_cast<size_t>(*n);
    if (auto ms = in.Integer("stall_ms", 0, kMaxMs)) {
        // Without stall_ms the default of 60000 stays in force.
        if (!rule.stallAfter) in.Fail("stall_ms", "needs stall_after");
        rule.stallMs = *ms;
    }
    in.RejectUnknown();
    if (rule.closeAfter && rule.stallAfter) {
        in.Fail("close_after", "cannot be combined with stall_after");
    }
    // The optional fields count by presence, delayMs by value: close_after 0 is enough for a rule,
    // delay_ms 0 alone is not.
    if (!rule.delayMs && !rule.status && !rule.closeAfter && !rule.corrupt && !rule.stallAfter) {
        throw ConfigError(fmt::format(
            "{}: no fault given (use delay_ms, status, close_after, corrupt or stall_after)",
            where));
    }
    return rule;
}

nlohmann::json FaultRule::ToJson() const {
    nlohmann::json j{{"path", path}};
    if (count) j["count"] = *count;
    if (delayMs) j["delay_ms"] = delayMs;
    if (status) j["status"] = *status;
    if (closeAfter) j["close_after"] = *closeAfter;
    if (corrupt) j["corrupt"] = true;
    if (stallAfter) {
        j["stall_after"] = *stallAfter;
        // Written only beside stall_after, because FromJson refuses stall_ms without it.
        j["stall_ms"] = stallMs;
    }
    return j;
}

bool FaultRule::Matches(const std::string& requestPath) const {
    return fnmatch(path.c_str(), requestPath.c_str(), 0) == 0;
}

std::string FaultRule::Describe() const {
    std::string text;
    // Puts a space before every part but the first: a delay of 200 with status 503 gives
    // "delay_ms=200 status=503".
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
    if (delayMs) add(fmt::format("delay_ms={}", delayMs));
    if (status) add(fmt::format("status={}", *status));
    if (corrupt) add("corrupt");
    if (closeAfter) add(fmt::format("close_after={}", *closeAfter));
    if (stallAfter) add(fmt::format("stall_after={} stall_ms={}", *stallAfter, stallMs));
    return text;
}

}  // namespace devserver
