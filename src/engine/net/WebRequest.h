#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/net/DownloadHandler.h"
#include "engine/net/UploadHandler.h"
#include "engine/net/WebRequestResult.h"
#include "engine/net/WebTransfer.h"

namespace engine {

// An HTTP(S) request run on the network thread. Configure it, `Send()` it, then poll
// `IsDone()` (any thread) or register callbacks, which always run from the main-thread queue.
// The answer accessors give empty values until the request is done.
//
// Stepwise tasks wait for one through WebRequestAsyncOperation::Send.
class WebRequest {
  public:
    explicit WebRequest(std::string url, std::string method = "GET");
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    static std::unique_ptr<WebRequest> Get(std::string url);
    static std::unique_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType);

    // True for an absolute http or https URL with a host: the only ones a request sends.
    static bool IsHttpUrl(std::string_view url);

    // Before Send(); a later call is a std::logic_error.
    void SetRequestHeader(std::string name, std::string value);
    void SetUploadData(std::string bytes);
    // The body becomes the handler's data (none for a null handler); its content type is sent
    // when no "Content-Type" header is set.
    void SetUploadHandler(std::shared_ptr<UploadHandler> handler);
    const std::shared_ptr<UploadHandler>& GetUploadHandler() const { return uploadHandler_; }
    // The answer's body as a handler object: the same one for the request's whole life.
    const std::shared_ptr<DownloadHandler>& GetDownloadHandler() const { return downloadHandler_; }
    void SetTimeout(int seconds);        // whole request; 0 = none
    void SetNoDataTimeout(int seconds);  // fail when no byte moved for this long; 0 = none
    // Streams the body there, not to memory. The file is closed, not synced, when the request
    // is done.
    void SetDownloadFile(std::filesystem::path file);
    void Send();

    // Ends a running request as a connection error "Request aborted"; no effect otherwise.
    void Abort();
    // Aborts, drops the callbacks and frees the answer; any later use is a std::logic_error.
    void Dispose();

    const std::string& Url() const;
    const std::string& Method() const;
    int Timeout() const;
    int NoDataTimeout() const;

    bool IsSent() const;
    bool IsDone() const;
    WebRequestResult Result() const;
    bool IsNetworkError() const { return Result() == WebRequestResult::ConnectionError; }
    bool IsHttpError() const { return Result() == WebRequestResult::ProtocolError; }
    const std::string& Error() const;  // empty on success
    int ResponseCode() const;          // 0 without an answer
    float DownloadProgress() const;    // 0 to 1; 1 once done successfully
    float UploadProgress() const;
    uint64_t DownloadedBytes() const;
    uint32_t DownloadedCrc32() const;  // CRC-32 of the body, also when it went to a file
    std::string_view Text() const;
    std::span<const uint8_t> Data() const;
    const HeaderList& ResponseHeaders() const;
    std::string GetResponseHeader(std::string_view name) const;  // case-insensitive

    // Main thread. Runs once when the request is done (posted at once if it already is).
    void OnCompleted(std::function<void()> callback);
    // Main thread. Runs when the download progress changed, with its newest value.
    void OnProgress(std::function<void(float)> callback);

  private:
    WebTransfer& Transfer() const;
    WebRequestConfig& Configurable();
    const WebAnswer& Answer() const;

    std::shared_ptr<WebTransfer> transfer_;
    std::shared_ptr<UploadHandler> uploadHandler_;
    std::shared_ptr<DownloadHandler> downloadHandler_;
    bool sent_ = false;
};

}  // namespace engine
