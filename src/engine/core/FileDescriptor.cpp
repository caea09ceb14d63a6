/*
 * Moves, replaces and closes a descriptor, using -1 for "none" so that ownership is handed over
 * exactly once.
 */
#include "engine/core/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace engine {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
}

FileDescriptor FileDescriptor::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    return FileDescriptor(::open(path.c_str(), flags | O_CLOEXEC, mode));
}

int FileDescriptor::Release() noexcept {
    return std::exchange(fd_, -1);
}

void FileDescriptor::Reset(int fd) noexcept {
    // Resetting to the descriptor already held keeps it open.
    if (int old = std::exchange(fd_, fd); old >= 0 && old != fd) ::close(old);
}

int FileDescriptor::Close() noexcept {
    // Released before closing, so the destructor won't close the same number again.
    int fd = Release();
    return fd >= 0 ? ::close(fd) : 0;
}

}  // namespace engine
