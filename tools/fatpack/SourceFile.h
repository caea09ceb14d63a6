#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/FileDescriptor.h"

namespace fatpack {

// A file of the content tree, read from start to end. A failure is kept as a text naming the
// file: the zip library reads members when the archive is closed, long after they were added,
// and reports only that some read failed.
class SourceFile {
  public:
    explicit SourceFile(std::filesystem::path path) : path_(std::move(path)) {}
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // False on a failure (see Failure), as for Open and Read.
    std::optional<uint64_t> Size();
    bool Open();
    // Bytes read, 0 at the end.
    std::optional<size_t> Read(void* into, size_t size);
    void Close();

    const std::filesystem::path& Path() const { return path_; }
    // "<path>: cannot read: <reason>" after a failure, else empty.
    const std::string& Failure() const { return failure_; }

  private:
    void Fail(int error);

    std::filesystem::path path_;
    engine::FileDescriptor fd_;
    std::string failure_;
};

}  // namespace fatpack
