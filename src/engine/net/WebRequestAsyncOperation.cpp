/*
 * Ties a request's callbacks to an awaitable operation and starts the request.
 */
#include "engine/net/WebRequestAsyncOperation.h"

#include <stdexcept>

namespace engine {

std::shared_ptr<WebRequestAsyncOperation> WebRequestAsyncOperation::Send(
    std::shared_ptr<WebRequest> request) {
    if (!request) throw std::invalid_argument("SendWebRequest: no request");
    if (request->IsSent()) throw std::logic_error("WebRequest already sent: " + request->Url());
    auto operation = std::make_shared<WebRequestAsyncOperation>(std::move(request));
    // The request's callbacks hold the operation weakly: the operation owns the request.
    std::weak_ptr<WebRequestAsyncOperation> weak = operation;
    // The parameter was moved from above, so the request is reached through the operation.
    WebRequest& sent = *operation->request_;
    sent.OnProgress([weak](float progress) {
        if (auto op = weak.lock()) op->SetProgress(progress);
    });
    sent.OnCompleted([weak] {
        if (auto op = weak.lock()) op->Complete();
    });
    // Sent last, so both callbacks are registered before the network thread can report anything.
    sent.Send();
    return operation;
}

}  // namespace engine
