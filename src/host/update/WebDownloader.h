#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class WebRequest;
}

namespace host {

// Saves one remote file at a time into a local file, in the background. The owner polls the
// state once per frame: call Downloader, wait until Downloading is false, then read Finish and
// ExceptionError. Notifications arrive on the main thread between frames, never inside
// Downloader. Certificates are always checked by the network layer (peer and host name; the
// setting "net.ca_bundle" adds trusted CAs); nothing here can relax that.
class WebDownloader {
  public:
    struct Error {
        std::string Message;
    };

    WebDownloader();
    WebDownloader(std::function<void(int)> progress, std::function<void(bool)> complete);
    // Cancels a running transfer and removes its partly written file.
    ~WebDownloader();
    WebDownloader(const WebDownloader&) = delete;
    WebDownloader& operator=(const WebDownloader&) = delete;

    // Starts saving `url` into `path` (created or overwritten). Throws std::invalid_argument for
    // a URL that is not absolute and std::logic_error while a transfer runs; the state is then
    // left as it was.
    void Downloader(const std::string& url, const std::filesystem::path& path);
    // Ends the running transfer without a completion notification and removes its file.
    void Cancel();

    int Progress() const { return progress_; }
    bool Finish() const { return finish_; }
    bool Downloading() const { return downloading_; }
    const std::optional<Error>& ExceptionError() const { return exceptionError_; }
    // CRC-32 of the bytes the last transfer saved, counted as they arrived.
    uint32_t Checksum() const { return checksum_; }

    // Smallest percentage step between two progress callbacks.
    int notifyDelta;
    // A transfer fails after this many seconds without a byte; 0 waits forever.
    int stallTimeout = 0;

  private:
    friend struct WebDownloaderProbe;  // drives the notifications in tests

    // The client: the transfer in flight with the notifications subscribed to it. Transfers of
    // one process share the network thread's connections, so consecutive files reuse them.
    struct Client {
        std::unique_ptr<engine::WebRequest> request;
        std::filesystem::path file;
    };

    void init();
    void WebClientDownloadProgressChanged(int percentage);
    void WebClientDownloadCompleted(std::optional<Error> error);
    void _DisposeRequest();

    Client _webCient;
    std::function<void(int)> _progressCallback;
    std::function<void(bool)> _completeCallback;
    int progress_ = 0;
    bool finish_ = false;
    bool downloading_ = false;
    std::optional<Error> exceptionError_;
    uint32_t checksum_ = 0;
    int lastProgress = 0;
};

}  // namespace host
