#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/WebRequestResult.h"

typedef void CURL;
struct curl_slist;

namespace engine {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The first header of that name, compared without case; null when there is none.
const std::string* FindHeader(const HeaderList& headers, std::string_view name);

// What a request asks for; fixed when it is sent.
struct WebRequestConfig {
    std::string method = "GET";
    std::string url;
    HeaderList headers;
    std::string body;
    bool hasBody = false;
    int timeoutSeconds = 0;
    int noDataTimeoutSeconds = 0;
    std::filesystem::path downloadFile;
    std::string caBundle;
};

// The answer, written by the network thread before the transfer is marked done.
struct WebAnswer {
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;
    int responseCode = 0;
    std::string body;
    uint64_t downloadedBytes = 0;
    // CRC-32 of the body, computed as it arrived, so a saved file needs no second read.
    uint32_t bodyCrc32 = 0;
    HeaderList headers;
};

// One transfer, shared by its request (main thread) and the network thread.
// The network thread writes the answer fields until it sets `done` (release); readers check
// `done` (acquire) first. Callback lists belong to the main thread.
class WebTransfer : public std::enable_shared_from_this<WebTransfer> {
  public:
    WebTransfer() = default;
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    const WebRequestConfig& Config() const { return config_; }
    // Main thread, before the transfer is submitted.
    WebRequestConfig& MutableConfig() { return config_; }

    // Network thread.
    CURL* Start();
    void Finish(int curlCode);
    void FinishAborted();
    bool AbortRequested() const { return abortRequested_.load(std::memory_order_acquire); }

    // Any thread.
    void RequestAbort() { abortRequested_.store(true, std::memory_order_release); }
    bool Done() const { return done_.load(std::memory_order_acquire); }
    float DownloadProgress() const { return downloadProgress_.load(std::memory_order_relaxed); }
    float UploadProgress() const { return uploadProgress_.load(std::memory_order_relaxed); }

    // Valid once Done().
    const WebAnswer& Answer() const { return answer_; }

    // Main thread.
    void AddCompletionCallback(std::function<void()> callback);
    void AddProgressCallback(std::function<void(float)> callback);
    void DropCallbacks();

  private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, int64_t dlTotal, int64_t dlNow, int64_t ulTotal,
                          int64_t ulNow);

    void Configure();
    bool OpenDownloadFile();
    size_t WriteBody(const char* data, size_t size);
    void ReadHeaderLine(std::string_view line);
    bool Stalled(int64_t bytesSoFar);
    void SetProgress(float download, float upload);
    void Complete(WebRequestResult result, std::string error);
    bool CloseDownloadFile();
    void ReleaseHandle();
    void DeliverProgress();
    void DeliverCompletion();

    WebRequestConfig config_;
    WebAnswer answer_;

    // Network thread only.
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::FILE* file_ = nullptr;
    std::string writeError_;
    std::string statusLine_;
    std::array<char, 256> curlError_{};
    bool stalled_ = false;
    int64_t lastBytes_ = -1;
    std::chrono::steady_clock::time_point lastByteTime_;

    std::atomic<bool> done_ = false;
    std::atomic<bool> abortRequested_ = false;
    std::atomic<bool> progressPosted_ = false;
    std::atomic<float> downloadProgress_ = 0.0f;
    std::atomic<float> uploadProgress_ = 0.0f;

    // Main thread only.
    bool completionDelivered_ = false;
    std::vector<std::function<void()>> completionCallbacks_;
    std::vector<std::function<void(float)>> progressCallbacks_;
};

}  // namespace engine
