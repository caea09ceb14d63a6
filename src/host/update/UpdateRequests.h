#pragma once

#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/task/Task.h"

namespace host {

// The GET requests of an update pass and the wait for them.
class UpdateRequests {
  public:
    // Sent at once. `timeout` bounds the whole request, `stallTimeout` the time without a byte;
    // 0 leaves either open.
    static std::unique_ptr<engine::WebRequest> Get(std::string url, int timeout, int stallTimeout) {
        auto request = engine::WebRequest::Get(std::move(url));
        request->SetTimeout(timeout);
        request->SetNoDataTimeout(stallTimeout);
        request->Send();
        return request;
    }

    static engine::Task Wait(const engine::WebRequest& request) {
        while (!request.IsDone())
            co_await engine::NextFrame{};
    }

    static bool Succeeded(const engine::WebRequest& request) {
        return request.Result() == engine::WebRequestResult::Success;
    }

    // "update.stall_timeout_s": seconds without a byte after which the index request and each
    // file transfer fail.
    static int StallTimeout();
};

}  // namespace host
