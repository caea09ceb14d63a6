/*
 * Makes response bodies from a string or an open file and serves reads at any offset. The size is
 * fixed at creation, and whether `fd_` is open decides which source Read uses.
 */
#include "tools/devserver/Body.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace devserver {

std::shared_ptr<Body> Body::Text(std::string text) {
    std::shared_ptr<Body> body(new Body);
    body->size_ = text.size();
    body->text_ = std::move(text);
    return body;
}

std::shared_ptr<Body> Body::File(const std::filesystem::path& path) {
    engine::FileDescriptor fd = engine::FileDescriptor::Open(path, O_RDONLY);
    if (!fd.IsOpen()) return nullptr;
    struct stat st {};
    // fstat asks the open descriptor, not the path, so type and size belong to the very file that
    // Read will use.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    std::shared_ptr<Body> body(new Body);
    body->fd_ = std::move(fd);
    body->size_ = static_cast<size_t>(st.st_size);
    return body;
}

size_t Body::Read(size_t offset, char* out, size_t length) const {
    if (offset >= size_) return 0;
    length = std::min(length, size_ - offset);
    if (!fd_.IsOpen()) {
        std::memcpy(out, text_.data() + offset, length);
        return length;
    }
    // pread leaves the descriptor's own position alone, so reads at different offsets do not
    // disturb each other.
    auto n = ::pread(fd_.get(), out, length, static_cast<off_t>(offset));
    return n > 0 ? static_cast<size_t>(n) : 0;
}

}  // namespace devserver
