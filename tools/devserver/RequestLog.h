#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Mutex.h"
#include "tools/devserver/LiveRequest.h"

namespace devserver {

// What clients asked, for tests to assert on: the recent requests in order, and the last
// request of every path.
class RequestLog {
  public:
    static constexpr size_t kMaxKept = 10000;

    std::shared_ptr<LiveRequest> Add(RequestRecord arrived);
    std::vector<RequestRecord> All() const;
    std::optional<RequestRecord> Last(const std::string& path) const;
    void Clear();
    // {"requests": [...], "last": {path: record}}
    nlohmann::json ToJson() const;

  private:
    mutable engine::Mutex mutex_;
    std::deque<std::shared_ptr<LiveRequest>> recent_ GUARDED_BY(mutex_);
    std::map<std::string, std::shared_ptr<LiveRequest>> last_ GUARDED_BY(mutex_);
};

}  // namespace devserver
