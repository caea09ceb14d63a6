#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/FileDescriptor.h"

namespace devserver {

// A response body: a text in memory or an open file read piece by piece, so large files are
// never loaded whole.
class Body {
  public:
    static std::shared_ptr<Body> Text(std::string text);
    // Null when `path` is not a readable regular file.
    static std::shared_ptr<Body> File(const std::filesystem::path& path);

    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    size_t Size() const { return size_; }
    // Copies up to `length` bytes from `offset`; returns how many, 0 at the end or on error.
    size_t Read(size_t offset, char* out, size_t length) const;

  private:
    Body() = default;

    std::string text_;
    engine::FileDescriptor fd_;
    size_t size_ = 0;
};

}  // namespace devserver
