#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Mutex.h"
#include "tools/devserver/FaultRule.h"

namespace devserver {

// The fault rules in force, shared by every connection thread and replaceable at run time.
// A request gets the first matching rule that is not spent.
class FaultTable {
  public:
    static std::vector<FaultRule> ParseList(const nlohmann::json& list, const std::string& where);

    void Replace(std::vector<FaultRule> rules);
    std::optional<FaultRule> Take(const std::string& path);
    // The rules with how often each was applied ("used").
    nlohmann::json ToJson() const;

  private:
    struct Entry {
        FaultRule rule;
        int64_t used = 0;
    };

    mutable engine::Mutex mutex_;
    std::vector<Entry> entries_ GUARDED_BY(mutex_);
};

}  // namespace devserver
