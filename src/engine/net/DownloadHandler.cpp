/*
 * Forwards reads to the shared transfer and exposes its body only once that is done.
 */
#include "engine/net/DownloadHandler.h"

#include <stdexcept>

#include "engine/net/WebTransfer.h"

namespace engine {

bool DownloadHandler::isDone() const {
    if (!transfer_) throw std::logic_error("DownloadHandler used after Dispose");
    return transfer_->Done();
}

const std::string& DownloadHandler::Body() const {
    // A static empty string gives the returned reference something lasting to point to.
    static const std::string none;
    return isDone() ? transfer_->Answer().body : none;
}

std::span<const std::byte> DownloadHandler::data() const {
    return std::as_bytes(std::span(Body()));
}

}  // namespace engine
