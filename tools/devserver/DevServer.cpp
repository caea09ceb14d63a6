/*
 * Runs an HTTP or HTTPS server on its own thread and answers from gateway replies or mounted
 * files, with faults applied on the way. Serve, called on a pool thread, has Begin take a fault
 * and record the request, then picks an answer that Stream hands to httplib through a Transfer.
 * OnResponse closes the exchange and logs it. The two ends meet in `exchanges_`, keyed by the
 * request's address and guarded by `exchangesMutex_`. The control routes change faults, gateway
 * answers and the request list while the server runs.
 */
#include "tools/devserver/DevServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Mutex.h"
#include "engine/net/AcceptedConnections.h"
#include "tools/devserver/Body.h"
#include "tools/devserver/Transfer.h"

namespace devserver {

namespace {

constexpr const char* kControlPrefix = "/_control/";

Reply TextReply(int status, const std::string& text) {
    return {status, "devserver: " + text + "\n", "text/plain"};
}

void SetJson(httplib::Response& res, const nlohmann::json& json) {
    res.set_content(json.dump(2) + "\n", "application/json");
}

void SetError(httplib::Response& res, int status, const std::string& text) {
    auto reply = TextReply(status, text);
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType);
}

// Runs a control change that may reject its input, answering 400 with the reason.
template <class Fn>
void Control(httplib::Response& res, Fn&& change) {
    try {
        change();
    } catch (const nlohmann::json::exception& e) {
        SetError(res, 400, fmt::format("bad JSON: {}", e.what()));
    } catch (const ConfigError& e) {
        SetError(res, 400, e.what());
    }
}

// "/a?x=1?y" gives "x=1?y": only the first mark splits, and a target without one gives an empty
// string.
std::string QueryOf(const std::string& target) {
    auto mark = target.find('?');
    return mark == std::string::npos ? "" : target.substr(mark + 1);
}

}  // namespace

// What stays tied to one request from Begin to OnResponse: its live record, and its own copy of
// the fault, which a later change of the fault table does not touch.
struct DevServer::Exchange {
    std::shared_ptr<LiveRequest> request;
    std::optional<FaultRule> fault;
};

// The parameter is moved into `config_` first and the other members read from there, so `config_`
// must be declared ahead of `gateway_` and `mounts_`.
DevServer::DevServer(Config config)
    : config_(std::move(config)), gateway_(config_.gateway), mounts_(config_.mounts) {
    faults_.Replace(config_.faults);
}

// Destroying a std::thread that is still joinable would end the process, so the server is stopped
// first.
DevServer::~DevServer() {
    Stop();
}

std::string DevServer::Origin() const {
    bool v6 = config_.listen.find(':') != std::string::npos;
    auto host = v6 ? "[" + config_.listen + "]" : config_.listen;
    return fmt::format("{}://{}:{}", config_.tls ? "https" : "http", host, port_);
}

void DevServer::Start() {
    if (config_.tls) {
        const auto& tls = *config_.tls;
        server_ = std::make_unique<httplib::SSLServer>(tls.cert.c_str(), tls.key.c_str());
        if (!server_->is_valid()) {
            throw std::runtime_error(
                fmt::format("tls: cannot use the certificate {} with the key {}", tls.cert.string(),
                            tls.key.string()));
        }
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    auto threads = static_cast<size_t>(config_.threads);
    // httplib takes ownership of the pool returned here.
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Headers and body go out in separate writes; without this each small answer waits ~40 ms.
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(static_cast<size_t>(config_.keepAliveMax));
    server_->set_keep_alive_timeout(config_.keepAliveTimeoutSec);
    server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        OnResponse(req, res);
    });
    // httplib tries handlers in the order they were added, so these must come before the
    // catch-all, which would match their paths too.
    AddControlRoutes();
    // httplib sends HEAD requests to Get handlers as well, so Serve answers both methods.
    server_->Get(".*",
                 [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });

    // One call returns the port it found and the other only success, so failure is brought to -1
    // for both.
    port_ = config_.port == 0
                ? server_->bind_to_any_port(config_.listen)
                : (server_->bind_to_port(config_.listen, config_.port) ? config_.port : -1);
    if (port_ <= 0) {
        throw std::runtime_error(
            fmt::format("cannot listen on {} port {}", config_.listen, config_.port));
    }
    // The origin holds the real port, known only after binding, and must be set before the thread
    // below starts serving.
    gateway_.SetOrigin(Origin(), port_);
    // Clears the signal left by an earlier Stop before a new request can wait on it.
    stop_.Reset();
    // The thread writes this flag when listening ends, usually long after Start has returned, so
    // both share ownership of it instead of using a local variable.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, ended] {
        server_->listen_after_bind();
        *ended = true;
    });
    // stop() is a no-op until the accept loop runs, so Start returns only once it does.
    while (!server_->is_running() && !*ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (*ended) {
        // Joining before the throw leaves `thread_` unjoinable, so a later Stop or the destructor
        // returns at once.
        thread_.join();
        throw std::runtime_error(fmt::format("stopped listening on {} at once", Origin()));
    }
}

void DevServer::Stop() {
    // True before Start, after a failed Start and after an earlier Stop.
    if (!thread_.joinable()) return;
    // The order matters: wake the delayed requests, end the accept loop, then shut down the
    // accepted connections. The join waits for the workers too, so one still stalled on a delay or
    // a socket would hold it up.
    stop_.Raise();
    server_->stop();
    engine::AcceptedConnections::ShutDown(port_);
    thread_.join();
}

void DevServer::AddControlRoutes() {
    auto& s = *server_;
    s.Get("/_control/faults", [this](const httplib::Request&, httplib::Response& res) {
        SetJson(res, {{"faults", faults_.ToJson()}});
    });
    s.Post("/_control/faults", [this](const httplib::Request& req, httplib::Response& res) {
        Control(res, [&] {
            auto json = nlohmann::json::parse(req.body);
            // Takes a bare array as well as an object with a "faults" key.
            const auto& list = json.is_object() && json.contains("faults") ? json["faults"] : json;
            // The list is parsed in full before Replace runs, so a rejected one leaves the current
            // faults in place.
            faults_.Replace(FaultTable::ParseList(list, "faults"));
            SetJson(res, {{"faults", faults_.ToJson()}});
        });
    });
    s.Delete("/_control/faults", [this](const httplib::Request&, httplib::Response& res) {
        faults_.Replace({});
        SetJson(res, {{"faults", faults_.ToJson()}});
    });
    s.Get("/_control/requests", [this](const httplib::Request&, httplib::Response& res) {
        SetJson(res, requests_.ToJson());
    });
    s.Delete("/_control/requests", [this](const httplib::Request&, httplib::Response& res) {
        requests_.Clear();
        SetJson(res, requests_.ToJson());
    });
    s.Post("/_control/gateway", [this](const httplib::Request& req, httplib::Response& res) {
        Control(res, [&] {
            gateway_.Update(nlohmann::json::parse(req.body));
            SetJson(res, {{"ok", true}});
        });
    });
}

void DevServer::Serve(const httplib::Request& req, httplib::Response& res) {
    // An unknown control path lands here through the catch-all. It is answered before Begin, so it
    // takes no fault and is not added to the request list.
    if (req.path.starts_with(kControlPrefix)) return SetError(res, 404, "no such control endpoint");
    // Begin comes before the delay, so a stalled request already shows in /_control/requests.
    auto exchange = Begin(req);
    const auto& fault = exchange->fault;
    // WaitFor gives false when Stop cuts the wait short. The delay precedes the status check: a
    // rule with 200 ms and status 500 waits 200 ms, then answers 500.
    if (fault && fault->delayMs > 0 && !stop_.WaitFor(std::chrono::milliseconds(fault->delayMs))) {
        return Send(res, *exchange, TextReply(503, "stopping"));
    }
    if (fault && fault->status) {
        return Send(res, *exchange,
                    TextReply(*fault->status, fmt::format("fault status {}", *fault->status)));
    }
    // Gateway paths win over mounted files.
    if (Gateway::Serves(req.path))
        return Send(res, *exchange, gateway_.Answer(req.path, req.params));
    SendFile(req, res, *exchange);
}

std::shared_ptr<DevServer::Exchange> DevServer::Begin(const httplib::Request& req) {
    auto exchange = std::make_shared<Exchange>();
    // Taken once per request; the delay, the status and the transfer all work from this one
    // result.
    exchange->fault = faults_.Take(req.path);
    RequestRecord arrived;
    arrived.method = req.method;
    arrived.path = req.path;
    arrived.query = QueryOf(req.target);
    arrived.params = {req.params.begin(), req.params.end()};
    if (exchange->fault) arrived.fault = exchange->fault->Describe();
    arrived.remotePort = req.remote_port;
    exchange->request = requests_.Add(std::move(arrived));
    engine::MutexLock lock(exchangesMutex_);
    // httplib passes the same request object to the logger, so its address finds the exchange
    // again. A later request may reuse that address, which is why OnResponse must erase the entry.
    exchanges_[&req] = exchange;
    return exchange;
}

void DevServer::Send(httplib::Response& res, Exchange& exchange, const Reply& reply) {
    res.status = reply.status;
    exchange.request->SetStatus(reply.status);
    Stream(res, exchange, Body::Text(reply.body), reply.contentType);
}

void DevServer::SendFile(const httplib::Request& req, httplib::Response& res, Exchange& exchange) {
    auto file = mounts_.Resolve(req.path);
    // A path outside the mounts and a file that cannot be opened both end in the same 404.
    auto body = file ? Body::File(*file) : nullptr;
    if (!body) return Send(res, exchange, TextReply(404, "not found: " + req.path));
    // The status stays unset so that the server answers 200, or 206 for a range.
    exchange.request->SetStatus(req.ranges.empty() ? 200 : 206);
    Stream(res, exchange, std::move(body), "application/octet-stream");
}

// Text replies and files both leave through here, so a fault reaches the Transfer even for an
// error text or a gateway answer.
void DevServer::Stream(httplib::Response& res, Exchange& exchange, std::shared_ptr<const Body> body,
                       const std::string& contentType) {
    if (body->Size() == 0) {
        // A provider of no bytes would answer without a length, and the client would read
        // until the connection closes.
        res.set_content(std::string(), contentType);
        return;
    }
    // The provider runs after this method has returned, so the lambdas hold the transfer and the
    // request record by shared pointer.
    auto transfer = std::make_shared<Transfer>(
        std::move(body), exchange.fault, stop_,
        [request = exchange.request](size_t sent) { request->SetBytes(sent); });
    // `body` has been moved from by now, so the size is asked of the transfer.
    res.set_content_provider(transfer->Size(), contentType,
                             [transfer](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return transfer->Provide(offset, length, sink.write);
                             });
}

// Called once the answer went out (or was cut); this is where every request gets its line.
void DevServer::OnResponse(const httplib::Request& req, const httplib::Response& res) {
    std::shared_ptr<Exchange> exchange;
    {
        engine::MutexLock lock(exchangesMutex_);
        // The entry is moved out and erased under the lock; the record and the log line are
        // handled after it is released. Control requests have no entry.
        if (auto it = exchanges_.find(&req); it != exchanges_.end()) {
            exchange = std::move(it->second);
            exchanges_.erase(it);
        }
    }
    RequestRecord record;
    record.status = res.status;
    // These values serve requests without an exchange; the snapshot below replaces them for the
    // others. A HEAD answer sends no body, so it counts 0 bytes.
    record.bytes = req.method == "HEAD" ? 0 : res.body.size();
    if (exchange) {
        exchange->request->SetStatus(res.status);  // the server may have changed it, e.g. to 416
        record = exchange->request->Snapshot();
    }
    engine::Log::Info("{0} {1} {2} {3} bytes fault={4}", req.method, req.target, record.status,
                      record.bytes, record.fault.empty() ? "-" : record.fault);
}

}  // namespace devserver
