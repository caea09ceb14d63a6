#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Mutex.h"
#include "tools/devserver/Config.h"
#include "tools/devserver/FaultTable.h"
#include "tools/devserver/Gateway.h"
#include "tools/devserver/RequestLog.h"
#include "tools/devserver/ResourceMounts.h"
#include "tools/devserver/StopSignal.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

class Body;
struct Reply;

// The local gateway and resource server for trying hot updates: the two gateway endpoints, the
// resource trees mounted at URL prefixes, per-path faults, and the control endpoints under
// "/_control/" that tests use to change faults and read what clients sent.
class DevServer {
  public:
    explicit DevServer(Config config);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds and serves on a background thread; throws std::runtime_error when it cannot.
    void Start();
    // Ends delays, stalls and kept-alive connections at once.
    void Stop();

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" (or https, or [::1]).
    std::string Origin() const;

    void SetFaults(std::vector<FaultRule> rules) { faults_.Replace(std::move(rules)); }
    nlohmann::json Faults() const { return faults_.ToJson(); }
    // As the configuration's "gateway" object; throws ConfigError.
    void UpdateGateway(const nlohmann::json& object) { gateway_.Update(object); }
    std::vector<RequestRecord> Requests() const { return requests_.All(); }
    std::optional<RequestRecord> LastRequest(const std::string& path) const {
        return requests_.Last(path);
    }
    void ClearRequests() { requests_.Clear(); }

  private:
    struct Exchange;

    void AddControlRoutes();
    void Serve(const httplib::Request& req, httplib::Response& res);
    std::shared_ptr<Exchange> Begin(const httplib::Request& req);
    void Send(httplib::Response& res, Exchange& exchange, const Reply& reply);
    void SendFile(const httplib::Request& req, httplib::Response& res, Exchange& exchange);
    void Stream(httplib::Response& res, Exchange& exchange, std::shared_ptr<const Body> body,
                const std::string& contentType);
    void OnResponse(const httplib::Request& req, const httplib::Response& res);

    Config config_;
    FaultTable faults_;
    Gateway gateway_;
    ResourceMounts mounts_;
    RequestLog requests_;
    StopSignal stop_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    engine::Mutex exchangesMutex_;
    std::map<const httplib::Request*, std::shared_ptr<Exchange>> exchanges_
        GUARDED_BY(exchangesMutex_);
};

}  // namespace devserver
