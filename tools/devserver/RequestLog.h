#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

struct RequestRecord {
    std::string method;
    std::string path;   // decoded
    std::string query;  // as sent, without "?"
    std::multimap<std::string, std::string> params;
    int status = 0;
    size_t bytes = 0;  // body bytes sent
    std::string fault;
    int remotePort = 0;  // the same port for requests on one kept-alive connection

    nlohmann::json ToJson() const;
};

// What clients asked, for tests to assert on: the recent requests in order, and the last
// request of every path.
class RequestLog {
  public:
    static constexpr size_t kMaxKept = 10000;

    void Add(RequestRecord record);
    std::vector<RequestRecord> All() const;
    std::optional<RequestRecord> Last(const std::string& path) const;
    void Clear();
    // {"requests": [...], "last": {path: record}}
    nlohmann::json ToJson() const;

  private:
    mutable std::mutex mutex_;
    std::deque<RequestRecord> recent_;
    std::map<std::string, RequestRecord> last_;
};

}  // namespace devserver
