#pragma once

#include <memory>

#include "engine/net/WebRequest.h"
#include "engine/task/AsyncOperation.h"

namespace engine {

// The asynchronous operation of a sent web request, so a stepwise task can `co_await` it: its
// progress follows the download, and it is done, on the main thread, once the request has
// ended, successfully or not. It keeps the request alive until then.
class WebRequestAsyncOperation : public AsyncOperation {
  public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request)
        : request_(std::move(request)) {}

    // Main thread. Sends `request` and returns its operation; a request sent before is a
    // std::logic_error.
    static std::shared_ptr<WebRequestAsyncOperation> Send(std::shared_ptr<WebRequest> request);

    const std::shared_ptr<WebRequest>& webRequest() const { return request_; }

  private:
    std::shared_ptr<WebRequest> request_;
};

}  // namespace engine
