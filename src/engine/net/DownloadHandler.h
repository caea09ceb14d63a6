#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class WebTransfer;

// The body of a request's answer, kept in memory: empty until the request is done. Each request
// has one; reading it after the request's Dispose is a std::logic_error.
class DownloadHandler {
  public:
    explicit DownloadHandler(std::shared_ptr<const WebTransfer> transfer)
        : transfer_(std::move(transfer)) {}

    bool isDone() const;
    std::string_view text() const { return Body(); }
    std::span<const std::byte> data() const;
    // Drops the answer. The request's Dispose calls it.
    void Dispose() { transfer_.reset(); }

  private:
    const std::string& Body() const;

    std::shared_ptr<const WebTransfer> transfer_;
};

}  // namespace engine
