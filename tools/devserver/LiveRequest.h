#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <string>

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

// A request while it is answered. What it asked is fixed when it arrives, so a client that got
// its answer always finds its request recorded; status and bytes are filled in before they
// reach the client.
class LiveRequest {
  public:
    explicit LiveRequest(RequestRecord arrived) : arrived_(std::move(arrived)) {}

    const std::string& Path() const { return arrived_.path; }
    void SetStatus(int status) { status_ = status; }
    void SetBytes(size_t bytes) { bytes_ = bytes; }
    RequestRecord Snapshot() const;

  private:
    const RequestRecord arrived_;
    std::atomic<int> status_{0};
    std::atomic<size_t> bytes_{0};
};

}  // namespace devserver
