/*
 * Turns JSON lists into rules and hands them out request by request, counting each use under the
 * lock so that concurrent requests cannot overspend a counted rule. Rules are tried in list order,
 * so an earlier match hides later ones until its count runs out.
 */
#include "tools/devserver/FaultTable.h"

#include <fmt/format.h>

#include "engine/core/Mutex.h"
#include "tools/devserver/JsonReader.h"

namespace devserver {

std::vector<FaultRule> FaultTable::ParseList(const nlohmann::json& list, const std::string& where) {
    if (!list.is_array())
        throw ConfigError(fmt::format("{}: must be an array of fault rules", where));
    std::vector<FaultRule> rules;
    for (size_t i = 0; i < list.size(); ++i) {
        rules.push_back(FaultRule::FromJson(list[i], fmt::format("{}[{}]", where, i)));
    }
    return rules;
}

void FaultTable::Replace(std::vector<FaultRule> rules) {
    std::vector<Entry> entries;
    for (auto& rule : rules)
        entries.push_back({std::move(rule)});
    // The entries are built before locking and start with used at 0, so replacing the list also
    // renews spent counts.
    engine::MutexLock lock(mutex_);
    entries_ = std::move(entries);
}

std::optional<FaultRule> FaultTable::Take(const std::string& path) {
    engine::MutexLock lock(mutex_);
    for (auto& entry : entries_) {
        // With a count of 2, the rule applies while used is 0 or 1; without a count it is never
        // spent.
        bool spent = entry.rule.count && entry.used >= *entry.rule.count;
        if (spent || !entry.rule.Matches(path)) continue;
        ++entry.used;
        return entry.rule;
    }
    return std::nullopt;
}

nlohmann::json FaultTable::ToJson() const {
    engine::MutexLock lock(mutex_);
    auto list = nlohmann::json::array();
    for (const auto& entry : entries_) {
        auto j = entry.rule.ToJson();
        j["used"] = entry.used;
        list.push_back(std::move(j));
    }
    return list;
}

}  // namespace devserver
