#include "tools/fatpack/SourceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace fatpack {

void SourceFile::Fail(int error) {
    if (failure_.empty())
        failure_ = fmt::format("{}: cannot read: {}", path_.string(), std::strerror(error));
}

std::optional<uint64_t> SourceFile::Size() {
    struct stat info {};
    if ((fd_.IsOpen() ? ::fstat(fd_.get(), &info) : ::stat(path_.c_str(), &info)) != 0) {
        Fail(errno);
        return std::nullopt;
    }
    return static_cast<uint64_t>(info.st_size);
}

bool SourceFile::Open() {
    Close();
    fd_ = engine::FileDescriptor::Open(path_, O_RDONLY);
    if (!fd_.IsOpen()) Fail(errno);
    return fd_.IsOpen();
}

std::optional<size_t> SourceFile::Read(void* into, size_t size) {
    for (;;) {
        ssize_t got = ::read(fd_.get(), into, size);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) break;
    }
    Fail(errno);
    return std::nullopt;
}

void SourceFile::Close() {
    fd_.Reset();
}

}  // namespace fatpack
