/*
 * Answers the two endpoints from configured JSON: the query is checked against that endpoint's
 * parameter table, the answer is rendered to text, and placeholders are filled in last. One mutex
 * covers answers, origin and port, so a reply never mixes settings from before and after an
 * update. SetOrigin has to run before Answer for the placeholders to get real values; until then
 * the origin is empty and the port is 0.
 */
#include "tools/devserver/Gateway.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Mutex.h"

namespace devserver {

namespace {

enum class Kind { Text, Integer, Version, OneOf };

struct ParamRule {
    const char* name;
    Kind kind;
    std::vector<std::string_view> allowed;
};

// What the client puts in each request's query; values are sent unescaped.
const std::vector<ParamRule> kFetchParams = {
    {"channel_id", Kind::Text, {}},
    {"platform_id", Kind::OneOf, {"android", "ios", "windows", "unkown"}},
    {"client_id", Kind::Integer, {}},
    {"time", Kind::Integer, {}},
};

const std::vector<ParamRule> kVersionParams = {
    {"ver", Kind::Version, {}},
    {"udid", Kind::Text, {}},
    {"os", Kind::OneOf, {"android", "ios", "windows", "osx"}},
    {"time", Kind::Integer, {}},
    {"fw", Kind::OneOf, {"1"}},
    {"force", Kind::OneOf, {"rv2"}},
};

bool IsDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsInteger(std::string_view s) {
    // Drops one minus at most: "-5" passes, while "-" fails because IsDigits refuses empty text.
    // The size of the number is not checked.
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    return IsDigits(s);
}

// "main.minor.patch", as the client formats its version.
bool IsVersion(std::string_view s) {
    for (int part = 0; part < 3; ++part) {
        auto dot = s.find('.');
        bool last = part == 2;
        if (last != (dot == std::string_view::npos)) return false;
        if (!IsDigits(s.substr(0, dot))) return false;
        s = last ? std::string_view{} : s.substr(dot + 1);
    }
    return true;
}

// Returns empty text for a valid value, otherwise what was expected. Text accepts any value, even
// an empty one.
std::string Problem(const ParamRule& rule, const std::string& value) {
    switch (rule.kind) {
        case Kind::Text:
            return "";
        case Kind::Integer:
            return IsInteger(value) ? "" : "expected a decimal integer";
        case Kind::Version:
            return IsVersion(value) ? "" : "expected main.minor.patch, e.g. 2.18.4";
        case Kind::OneOf:
            break;
    }
    bool known = std::find(rule.allowed.begin(), rule.allowed.end(), value) != rule.allowed.end();
    return known ? "" : fmt::format("expected {}", fmt::join(rule.allowed, " or "));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // expanded again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

Gateway::Gateway(GatewayAnswers answers) : answers_(std::move(answers)) {}

bool Gateway::Serves(const std::string& path) {
    return path == kFetchPath || path == kVersionPath;
}

void Gateway::SetOrigin(std::string origin, int port) {
    engine::MutexLock lock(mutex_);
    origin_ = std::move(origin);
    port_ = port;
}

void Gateway::Update(const nlohmann::json& object) {
    engine::MutexLock lock(mutex_);
    answers_.Update(object, "gateway");
}

Reply Gateway::Answer(const std::string& path, const Query& query) const {
    engine::MutexLock lock(mutex_);
    // Validation comes before the lookup, so a bad query gets 400 even where a good one would get
    // 404.
    if (answers_.validate) {
        if (auto problem = CheckQuery(path, query); !problem.empty()) {
            return {400, fmt::format("devserver: {}\n", problem), "text/plain"};
        }
    }
    // Any path other than kFetchPath counts as the version endpoint here, so check the path with
    // Serves first.
    const auto& answer = path == kFetchPath ? answers_.fetch : answers_.version;
    if (!answer) {
        auto key = path == kFetchPath ? "gateway.fetch" : "gateway.version";
        return {404, fmt::format("devserver: {} is not configured\n", key), "text/plain"};
    }
    return {200, FillPlaceholders(Body(path, *answer))};
}

// Reports the first problem in table order, or empty text if there is none. Parameters outside the
// table are ignored, and only one value of a repeated parameter is checked.
std::string Gateway::CheckQuery(const std::string& path, const Query& query) {
    for (const auto& rule : path == kFetchPath ? kFetchParams : kVersionParams) {
        auto it = query.find(rule.name);
        if (it == query.end()) return fmt::format("missing query parameter \"{}\"", rule.name);
        if (auto problem = Problem(rule, it->second); !problem.empty()) {
            return fmt::format("query parameter \"{}\" is \"{}\": {}", rule.name, it->second,
                               problem);
        }
    }
    return "";
}

std::string Gateway::Body(const std::string& path, const nlohmann::json& answer) const {
    // Returned without dump(), which would add quotes and escapes; placeholders in it are still
    // filled in.
    if (answer.is_string()) return answer.get<std::string>();
    if (path == kVersionPath) return answer.dump();
    // The client reads "profile" as a string holding JSON object text.
    auto params = answer;
    // Only an object is converted, so a profile already given as a string is not encoded twice.
    // For example, {"profile": {"a": 1}} is served as {"data":[{"profile":"{\"a\":1}"}]}.
    if (auto it = params.find("profile"); it != params.end() && it->is_object()) *it = it->dump();
    return nlohmann::json{{"data", nlohmann::json::array({params})}}.dump();
}

std::string Gateway::FillPlaceholders(std::string text) const {
    // The text is already serialised and values go in without JSON escaping, so an origin holding
    // a quote or backslash would break the answer.
    ReplaceAll(text, "{origin}", origin_);
    ReplaceAll(text, "{port}", std::to_string(port_));
    return text;
}

}  // namespace devserver
