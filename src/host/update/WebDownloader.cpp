/*
 * Runs one background transfer at a time through engine::WebRequest and mirrors its state in plain
 * fields that the owner polls. Downloader checks the URL, wires two lambdas to the request and
 * sends it; those lambdas feed the progress and completion handlers, which update the fields and
 * then call the owner's callbacks. Cancel and the destructor share one path that aborts, waits,
 * disposes and deletes the file.
 */
#include "host/update/WebDownloader.h"

#include <curl/curl.h>

#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/net/WebRequest.h"

namespace host {

namespace {

// How long Cancel waits for the network thread to let go of the file before removing it.
constexpr auto CANCEL_WAIT = std::chrono::seconds(2);

void RequireAbsoluteUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) throw std::bad_alloc();
    CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
    curl_url_cleanup(parsed);
    if (code != CURLUE_OK) {
        throw std::invalid_argument("not an absolute URL: " + url + " (" + curl_url_strerror(code) +
                                    ")");
    }
}

}  // namespace

WebDownloader::WebDownloader() : WebDownloader(nullptr, nullptr) {}

WebDownloader::WebDownloader(std::function<void(int)> progress, std::function<void(bool)> complete)
    : notifyDelta(10),
      _progressCallback(std::move(progress)),
      _completeCallback(std::move(complete)) {
    init();
}

WebDownloader::~WebDownloader() {
    Cancel();
}

void WebDownloader::init() {
    _webCient = Client{};
    progress_ = 0;
    finish_ = false;
    downloading_ = false;
}

void WebDownloader::Downloader(const std::string& url, const std::filesystem::path& path) {
    if (downloading_) throw std::logic_error("a transfer is still running: " + url);
    RequireAbsoluteUrl(url);
    // A finished request stays in _webCient until the next start, because its completion handler
    // runs while the request is still in use. Both checks that can refuse the call come before
    // this line, so a refusal leaves the old state intact.
    _DisposeRequest();
    auto request = engine::WebRequest::Get(url);
    request->SetDownloadFile(path);
    request->SetNoDataTimeout(stallTimeout);
    request->OnProgress([this](float fraction) {
        WebClientDownloadProgressChanged(static_cast<int>(fraction * 100.0f));
    });
    // Moving the unique_ptr into _webCient later does not move the request itself, so this raw
    // pointer stays valid inside the lambda.
    engine::WebRequest* sent = request.get();
    request->OnCompleted([this, sent] {
        std::optional<Error> error;
        if (sent->Result() != engine::WebRequestResult::Success) error = Error{sent->Error()};
        checksum_ = sent->DownloadedCrc32();
        WebClientDownloadCompleted(std::move(error));
    });
    request->Send();
    // Resetting the fields after Send relies on notifications arriving between frames; one
    // delivered inside Send would be overwritten here.
    _webCient = Client{std::move(request), path};
    progress_ = 0;
    lastProgress = 0;
    finish_ = false;
    checksum_ = 0;
    downloading_ = true;
}

void WebDownloader::Cancel() {
    if (!downloading_) return;
    engine::WebRequest& request = *_webCient.request;
    // The file is closed once the transfer is done; removing it earlier could race with the
    // network thread creating it.
    request.Abort();
    auto end = std::chrono::steady_clock::now() + CANCEL_WAIT;
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Copied first, since _DisposeRequest clears the path together with the request.
    std::filesystem::path file = _webCient.file;
    _DisposeRequest();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    downloading_ = false;
}

void WebDownloader::_DisposeRequest() {
    if (_webCient.request) _webCient.request->Dispose();
    _webCient = Client{};
}

void WebDownloader::WebClientDownloadProgressChanged(int percentage) {
    progress_ = percentage;
    // Steps count from the last reported value, not from multiples of notifyDelta: with 10, a
    // report at 12 is followed by one at 22 or later.
    if (_progressCallback && percentage - lastProgress >= notifyDelta) {
        _progressCallback(percentage);
        lastProgress = progress_;
    }
}

void WebDownloader::WebClientDownloadCompleted(std::optional<Error> error) {
    exceptionError_ = std::move(error);
    finish_ = !exceptionError_;
    if (_completeCallback) _completeCallback(finish_);
    // Last, so an owner that sees the transfer ended also sees how it ended.
    downloading_ = false;
}

}  // namespace host
