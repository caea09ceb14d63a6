#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/net/AcceptedConnections.h"

namespace testing_support {

// An HTTP or HTTPS server on 127.0.0.1 for one test; it records the client port of every
// request, which tells how many connections the client opened.
class LoopbackServer {
  public:
    LoopbackServer() : server_(std::make_unique<httplib::Server>()) { Configure(); }
    LoopbackServer(const std::string& cert, const std::string& key)
        : server_(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str())) {
        Configure();
    }
    ~LoopbackServer() { Stop(); }

    httplib::Server& http() { return *server_; }

    void Start(const std::string& scheme = "http") {
        port_ = server_->bind_to_any_port("127.0.0.1");
        base_ = scheme + "://127.0.0.1:" + std::to_string(port_);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // A stop before the loop runs would be missed and the join would wait for ever.
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            server_->stop();
            engine::AcceptedConnections::ShutDown(port_);
            thread_.join();
        }
    }

    std::string Url(const std::string& path) const { return base_ + path; }
    int Port() const { return port_; }
    bool Stopping() const { return stopping_; }

    // Sleeps up to `limit`, ending early when the server stops.
    void Nap(std::chrono::milliseconds limit) const {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!stopping_ && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    size_t ConnectionCount() {
        std::lock_guard lock(mutex_);
        return ports_.size();
    }

  private:
    void Configure() {
        server_->set_keep_alive_max_count(1000);
        server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex_);
            ports_.insert(req.remote_port);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> stopping_ = false;
    int port_ = 0;
    std::string base_;
    std::mutex mutex_;
    std::set<int> ports_;
};

}  // namespace testing_support
