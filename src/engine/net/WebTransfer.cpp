/*
 * Carries one request through libcurl and brings its outcome back to the main thread. Start builds
 * the easy handle; libcurl then calls the static callbacks, which collect headers, body, checksum
 * and progress. Finish or FinishAborted picks the result, and Complete publishes it. The answer is
 * written on the network side until done_ is set and read from then on; the callback lists belong
 * to the main thread and are reached from the network side through posted tasks, which hold the
 * transfer alive until they have run.
 */
#include "engine/net/WebTransfer.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <libdeflate.h>
#include <strings.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/CaBundle.h"

namespace engine {

static_assert(CURL_ERROR_SIZE <= 256, "error buffer too small");

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) {
        s.remove_suffix(1);
    }
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

}  // namespace

// Ignores case and returns the first match, or null. The pointer goes into the list, so it is good
// until the list changes. Lengths are compared first, which keeps strncasecmp inside both texts.
const std::string* FindHeader(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
            return &value;
        }
    }
    return nullptr;
}

// Covers a transfer dropped without completion; after Complete both calls find nothing left to do.
WebTransfer::~WebTransfer() {
    CloseDownloadFile();
    ReleaseHandle();
}

// Returns a handle ready to run, or null when the transfer has already been completed with an
// error, in which case there is nothing to add to the multi handle.
CURL* WebTransfer::Start() {
    // The no-data limit counts from here, not from when the request was made.
    lastByteTime_ = std::chrono::steady_clock::now();
    if (!config_.downloadFile.empty() && !OpenDownloadFile()) {
        Complete(WebRequestResult::DataProcessingError, writeError_);
        return nullptr;
    }
    easy_ = curl_easy_init();
    if (!easy_) {
        Complete(WebRequestResult::ConnectionError, "Cannot create a transfer");
        return nullptr;
    }
    Configure();
    return easy_;
}

// libcurl keeps plain pointers to this object, the error buffer, the body and the header list, so
// they must stay in place until ReleaseHandle.
void WebTransfer::Configure() {
    curl_easy_setopt(easy_, CURLOPT_URL, config_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    // Keeps libcurl from using signals for time-outs, which does not work in a program with
    // several threads.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, curlError_.data());
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "larkspin");
    // Outside input names these URLs: only web schemes, also after a redirect.
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 32L);
    // Certificates are always checked: there is no switch to turn this off.
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (auto bundle = CaBundle::With(config_.caBundle, easy_)) {
        // libcurl takes its own copy, so the bundle need not outlive this block.
        curl_blob blob{const_cast<char*>(bundle->data()), bundle->size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &blob);
    }

    curl_easy_setopt(easy_, CURLOPT_TIMEOUT, static_cast<long>(config_.timeoutSeconds));
    // Applies the no-data limit to connecting as well; without one, libcurl's own connect limit
    // stands.
    if (config_.noDataTimeoutSeconds > 0) {
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT,
                         static_cast<long>(config_.noDataTimeoutSeconds));
    }
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &WebTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &WebTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    // Progress calls are off by default, and without them neither progress nor the stall check
    // would run.
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &WebTransfer::OnProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);

    const std::string& method = config_.method;
    // A POST without a body still sets an empty one; otherwise libcurl would try to read the body
    // from its read callback. The explicit size lets a body contain null bytes.
    if (config_.hasBody || method == "POST") {
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, config_.body.data());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(config_.body.size()));
    }
    // PUT with a body, for example, is sent as a POST upload with the method name replaced. GET
    // with a body also takes the last branch, because HTTPGET would discard the body.
    if (method == "HEAD") {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else if (method == "GET" && !config_.hasBody) {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else if (method != "POST") {
        // A body makes libcurl send POST; any other method is named explicitly.
        curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    for (const auto& [name, value] : config_.headers) {
        headerList_ = curl_slist_append(headerList_, fmt::format("{}: {}", name, value).c_str());
    }
    // Without this libcurl would label the body as a URL-encoded form.
    if (config_.hasBody && !FindHeader(config_.headers, "Content-Type")) {
        headerList_ = curl_slist_append(headerList_, "Content-Type: application/octet-stream");
    }
    // A server that ignores "Expect: 100-continue" would cost every upload a second.
    headerList_ = curl_slist_append(headerList_, "Expect:");
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
}

bool WebTransfer::OpenDownloadFile() {
    // Empties an existing file at once, before the server has answered. A transfer that fails
    // later leaves what was written so far.
    file_ = std::fopen(config_.downloadFile.c_str(), "wb");
    if (!file_) {
        writeError_ =
            fmt::format("Cannot write {}: {}", config_.downloadFile.string(), std::strerror(errno));
    }
    return file_ != nullptr;
}

size_t WebTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    return static_cast<WebTransfer*>(self)->WriteBody(data, size * count);
}

// Takes the body in pieces of whatever size libcurl delivers, whatever the status: the page of a
// 404 is stored and counted too.
size_t WebTransfer::WriteBody(const char* data, size_t size) {
    if (file_) {
        if (std::fwrite(data, 1, size, file_) != size) {
            // Kept so that Finish can report a storage error; libcurl's own code would make it
            // look like a connection error.
            writeError_ = fmt::format("Cannot write {}: {}", config_.downloadFile.string(),
                                      std::strerror(errno));
            return CURL_WRITEFUNC_ERROR;
        }
    } else {
        answer_.body.append(data, size);
    }
    answer_.downloadedBytes += size;
    // Feeding the last value back in continues the checksum: "ab" then "c" gives the same as
    // "abc".
    answer_.bodyCrc32 = libdeflate_crc32(answer_.bodyCrc32, data, size);
    return size;
}

size_t WebTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    static_cast<WebTransfer*>(self)->ReadHeaderLine(std::string_view(data, size * count));
    // Returning anything but the full size would make libcurl end the transfer.
    return size * count;
}

void WebTransfer::ReadHeaderLine(std::string_view line) {
    line = Trim(line);
    if (line.starts_with("HTTP/")) {
        // A new answer (after a redirect or an interim status) replaces the headers so far.
        statusLine_ = line;
        answer_.headers.clear();
        return;
    }
    // Splits at the first colon, so "X-Time: 10:30" gives "X-Time" and "10:30". The blank line
    // that ends the headers has no colon and is skipped.
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return;
    answer_.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
}

int WebTransfer::OnProgress(void* self, int64_t dlTotal, int64_t dlNow, int64_t ulTotal,
                            int64_t ulNow) {
    auto* t = static_cast<WebTransfer*>(self);
    // A total of 0 means the length is unknown and reads as no progress; 25 of 100 bytes gives
    // 0.25.
    t->SetProgress(dlTotal > 0 ? static_cast<float>(dlNow) / static_cast<float>(dlTotal) : 0.0f,
                   ulTotal > 0 ? static_cast<float>(ulNow) / static_cast<float>(ulTotal) : 0.0f);
    // A non-zero return tells libcurl to end the transfer.
    return t->Stalled(dlNow + ulNow) ? 1 : 0;
}

bool WebTransfer::Stalled(int64_t bytesSoFar) {
    auto now = std::chrono::steady_clock::now();
    // Tests for a different count, not a larger one, so a counter that starts again also counts as
    // movement.
    if (bytesSoFar != lastBytes_) {
        lastBytes_ = bytesSoFar;
        lastByteTime_ = now;
        return false;
    }
    int limit = config_.noDataTimeoutSeconds;
    // With a limit of 10, a last change at second 5 stalls the transfer at the first check from
    // second 15 on. Finish reads the flag to name the cause.
    stalled_ = limit > 0 && now - lastByteTime_ >= std::chrono::seconds(limit);
    return stalled_;
}

void WebTransfer::SetProgress(float download, float upload) {
    uploadProgress_.store(upload, std::memory_order_relaxed);
    // A change in upload progress alone posts nothing.
    if (downloadProgress_.exchange(download, std::memory_order_relaxed) == download) return;
    // One pending notification at a time; it reads the newest value when it runs.
    if (!progressPosted_.exchange(true)) {
        MainThreadQueue::Post([self = shared_from_this()] { self->DeliverProgress(); });
    }
}

// Needs a live handle, since the status must be read before Complete frees it.
void WebTransfer::Finish(int curlCode) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    answer_.responseCode = static_cast<int>(status);
    auto code = static_cast<CURLcode>(curlCode);
    // Stalls and write errors come first because libcurl reports them as its own failures, which
    // would hide the cause. The status is judged last: 404 is a protocol error, while 304 is a
    // success.
    if (stalled_) {
        Complete(WebRequestResult::ConnectionError,
                 fmt::format("No data received for {} seconds", config_.noDataTimeoutSeconds));
    } else if (!writeError_.empty()) {
        Complete(WebRequestResult::DataProcessingError, writeError_);
    } else if (code != CURLE_OK) {
        std::string detail = curlError_.data();
        Complete(WebRequestResult::ConnectionError,
                 detail.empty() ? curl_easy_strerror(code)
                                : fmt::format("{}: {}", curl_easy_strerror(code), detail));
    } else if (status >= 400) {
        Complete(WebRequestResult::ProtocolError,
                 statusLine_.empty() ? fmt::format("HTTP {}", status) : statusLine_);
    } else {
        Complete(WebRequestResult::Success, {});
    }
}

void WebTransfer::FinishAborted() {
    Complete(WebRequestResult::ConnectionError, "Request aborted");
}

void WebTransfer::Complete(WebRequestResult result, std::string error) {
    // Closing flushes buffered bytes and can itself fail, so it must happen before success is
    // declared. An earlier failure keeps its own message.
    if (!CloseDownloadFile() && result == WebRequestResult::Success) {
        result = WebRequestResult::DataProcessingError;
        error = writeError_;
    }
    // libcurl wants an easy handle taken out of its multi handle before this cleanup.
    ReleaseHandle();
    answer_.result = result;
    answer_.error = std::move(error);
    if (result == WebRequestResult::Success) SetProgress(1.0f, 1.0f);
    // Set after the answer is complete, with release order, so a thread that sees it with an
    // acquiring read also sees the finished answer.
    done_.store(true, std::memory_order_release);
    MainThreadQueue::Post([self = shared_from_this()] { self->DeliverCompletion(); });
}

// A finished download is written out but not synced: making it durable is its owner's
// choice, which may batch it with others or keep it off the path to the next transfer.
bool WebTransfer::CloseDownloadFile() {
    if (!file_) return true;
    bool ok = std::fclose(file_) == 0;
    // fclose gives up the stream even when it fails, so it must not be closed again.
    file_ = nullptr;
    if (!ok) {
        writeError_ =
            fmt::format("Cannot write {}: {}", config_.downloadFile.string(), std::strerror(errno));
    }
    return ok;
}

void WebTransfer::ReleaseHandle() {
    if (easy_) curl_easy_cleanup(easy_);
    easy_ = nullptr;
    // Freed after the handle, which still points to the list until then.
    curl_slist_free_all(headerList_);
    headerList_ = nullptr;
}

void WebTransfer::AddCompletionCallback(std::function<void()> callback) {
    // Tests delivery rather than done_: a callback added between the two still joins the list and
    // is run by the pending delivery.
    if (completionDelivered_) {
        MainThreadQueue::Post(std::move(callback));
    } else {
        completionCallbacks_.push_back(std::move(callback));
    }
}

void WebTransfer::AddProgressCallback(std::function<void(float)> callback) {
    progressCallbacks_.push_back(std::move(callback));
}

// A delivery already in the queue still runs, but finds empty lists.
void WebTransfer::DropCallbacks() {
    completionCallbacks_.clear();
    progressCallbacks_.clear();
}

void WebTransfer::DeliverProgress() {
    // Cleared before the value is read: a change arriving after the read then posts a new
    // notification instead of being lost.
    progressPosted_.store(false);
    float progress = DownloadProgress();
    // Looping over a copy lets a callback add or drop callbacks without upsetting the loop.
    auto callbacks = progressCallbacks_;
    for (auto& callback : callbacks)
        callback(progress);
}

void WebTransfer::DeliverCompletion() {
    // Set before the loop, so a callback registered from inside another one is posted instead of
    // waiting in a list that is not run again.
    completionDelivered_ = true;
    auto callbacks = std::move(completionCallbacks_);
    completionCallbacks_.clear();
    for (auto& callback : callbacks)
        callback();
}

}  // namespace engine
