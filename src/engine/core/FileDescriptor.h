#pragma once

#include <sys/types.h>

#include <filesystem>

namespace engine {

// Owns one open file descriptor: closed once, when the owner goes or is given another.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.Release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor() { Reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // ::open with O_CLOEXEC added; not open (errno set) when it fails.
    static FileDescriptor Open(const std::filesystem::path& path, int flags, mode_t mode = 0);

    bool IsOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    // Gives up ownership without closing.
    int Release() noexcept;
    // Closes the descriptor held, if any, and takes `fd`.
    void Reset(int fd = -1) noexcept;
    // Closing can report a failed write-back, so its result counts: 0, or -1 with errno set.
    int Close() noexcept;

  private:
    int fd_ = -1;
};

}  // namespace engine
