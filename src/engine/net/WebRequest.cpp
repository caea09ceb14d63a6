/*
 * Gives callers one object to set up, start, watch and drop an HTTP request, while a shared
 * WebTransfer does the work. Setters write into the transfer's config through Configurable; Send
 * closes that config to changes and hands the transfer to the network thread; the accessors read
 * the outcome through Answer once it is done. Request and network thread share ownership of the
 * transfer, so dropping the request does not pull it from under a running download.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Settings.h"
#include "engine/net/NetworkThread.h"

namespace engine {

WebRequest::WebRequest(std::string url, std::string method)
    : transfer_(std::make_shared<WebTransfer>()),
      downloadHandler_(std::make_shared<DownloadHandler>(transfer_)) {
    transfer_->MutableConfig().url = std::move(url);
    transfer_->MutableConfig().method = std::move(method);
}

WebRequest::~WebRequest() {
    // Dispose throws once transfer_ is gone, and an exception leaving a destructor ends the
    // program, so a disposed request skips it.
    if (transfer_) Dispose();
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_unique<WebRequest>(std::move(url), "GET");
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType) {
    auto request = std::make_unique<WebRequest>(std::move(url), "POST");
    request->SetUploadData(std::move(body));
    request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

bool WebRequest::IsHttpUrl(std::string_view url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    // With flags 0 libcurl demands a scheme, so "example.org/a" fails here. The string copy
    // supplies the terminating null that a string_view does not promise.
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return false;
    auto part = [&parsed](CURLUPart which) {
        char* value = nullptr;
        // A part the URL lacks gives an empty string, which then fails the scheme or host test.
        if (curl_url_get(parsed.get(), which, &value, 0) != CURLUE_OK) return std::string();
        std::string text = value;
        curl_free(value);
        return text;
    };
    std::string scheme = part(CURLUPART_SCHEME);
    return (scheme == "http" || scheme == "https") && !part(CURLUPART_HOST).empty();
}

WebTransfer& WebRequest::Transfer() const {
    if (!transfer_) throw std::logic_error("WebRequest used after Dispose");
    return *transfer_;
}

// Gate for the setters and Send: the config belongs to the network thread after sending, so
// changing it then would race with the transfer.
WebRequestConfig& WebRequest::Configurable() {
    WebTransfer& t = Transfer();
    if (sent_) throw std::logic_error("WebRequest already sent: " + t.Config().url);
    return t.MutableConfig();
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    Configurable().headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetUploadData(std::string bytes) {
    auto& config = Configurable();
    config.body = std::move(bytes);
    config.hasBody = true;
}

void WebRequest::SetUploadHandler(std::shared_ptr<UploadHandler> handler) {
    auto& config = Configurable();
    // The bytes are copied now, but the handler's content type is read in Send, so setting the
    // type in between still counts.
    config.body = handler ? handler->data() : std::string();
    config.hasBody = handler != nullptr;
    uploadHandler_ = std::move(handler);
}

void WebRequest::SetTimeout(int seconds) {
    // Negative values become 0, which means no limit.
    Configurable().timeoutSeconds = std::max(seconds, 0);
}

void WebRequest::SetNoDataTimeout(int seconds) {
    Configurable().noDataTimeoutSeconds = std::max(seconds, 0);
}

void WebRequest::SetDownloadFile(std::filesystem::path file) {
    Configurable().downloadFile = std::move(file);
}

void WebRequest::Send() {
    // Also stops a second Send, because sent_ is already true by then.
    auto& config = Configurable();
    config.caBundle = Settings::Get("net.ca_bundle");
    if (uploadHandler_ && !uploadHandler_->contentType().empty() &&
        !FindHeader(config.headers, "Content-Type")) {
        config.headers.emplace_back("Content-Type", uploadHandler_->contentType());
    }
    sent_ = true;
    NetworkThread::Instance().Submit(transfer_);
}

// Only asks for the end: the network thread does the work later, so the request may not be done
// yet on return.
void WebRequest::Abort() {
    WebTransfer& t = Transfer();
    if (!sent_ || t.Done()) return;
    t.RequestAbort();
    NetworkThread::Instance().Wake();
}

void WebRequest::Dispose() {
    // Must come first, as it needs transfer_. Dropping the callbacks next keeps an already posted
    // completion from calling into an owner that has gone.
    Abort();
    transfer_->DropCallbacks();
    transfer_.reset();
    downloadHandler_->Dispose();
}

const std::string& WebRequest::Url() const {
    return Transfer().Config().url;
}
const std::string& WebRequest::Method() const {
    return Transfer().Config().method;
}
int WebRequest::Timeout() const {
    return Transfer().Config().timeoutSeconds;
}
int WebRequest::NoDataTimeout() const {
    return Transfer().Config().noDataTimeoutSeconds;
}
bool WebRequest::IsSent() const {
    // The call to Transfer is there for its throw on a disposed request; its result is dropped.
    return Transfer(), sent_;
}
bool WebRequest::IsDone() const {
    return Transfer().Done();
}

// Before the end the network thread may still be writing the real answer, so callers get a shared
// empty one instead.
const WebAnswer& WebRequest::Answer() const {
    static const WebAnswer none;
    return IsDone() ? transfer_->Answer() : none;
}

WebRequestResult WebRequest::Result() const {
    return Answer().result;
}
const std::string& WebRequest::Error() const {
    return Answer().error;
}
int WebRequest::ResponseCode() const {
    return Answer().responseCode;
}
uint64_t WebRequest::DownloadedBytes() const {
    return Answer().downloadedBytes;
}
uint32_t WebRequest::DownloadedCrc32() const {
    return Answer().bodyCrc32;
}
std::string_view WebRequest::Text() const {
    return Answer().body;
}
const HeaderList& WebRequest::ResponseHeaders() const {
    return Answer().headers;
}
float WebRequest::DownloadProgress() const {
    return Transfer().DownloadProgress();
}
float WebRequest::UploadProgress() const {
    return Transfer().UploadProgress();
}

// A view into the transfer's own body, as is Text: copy the bytes if they must outlive the
// request. After a download to a file it is empty.
std::span<const uint8_t> WebRequest::Data() const {
    const std::string& body = Answer().body;
    return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    const std::string* value = FindHeader(ResponseHeaders(), name);
    return value ? *value : std::string();
}

void WebRequest::OnCompleted(std::function<void()> callback) {
    Transfer().AddCompletionCallback(std::move(callback));
}

void WebRequest::OnProgress(std::function<void(float)> callback) {
    Transfer().AddProgressCallback(std::move(callback));
}

}  // namespace engine
