#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/ZipEntry.h"

struct zip;

namespace engine {

// A zip archive open for reading; the handle closes with its owner. One reader reads one entry
// at a time: threads reading the same file each open their own.
class ZipReader {
  public:
    // The data is not a zip archive libzip can read; what() is libzip's reason.
    class OpenError : public std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // `checkConsistency` also compares the central directory with the local headers, which
    // costs a pass over them when opening. Throws OpenError.
    static ZipReader Open(const std::filesystem::path& file, bool checkConsistency = false);
    // Reads `bytes` in place: they must outlive the reader. Throws OpenError.
    static ZipReader Open(std::span<const std::byte> bytes);

    ZipReader(ZipReader&&) noexcept = default;
    ZipReader& operator=(ZipReader&&) noexcept = default;
    ~ZipReader();

    uint64_t EntryCount() const;
    // The index of the entry named exactly `name`.
    std::optional<uint64_t> Find(std::string_view name) const;
    // The name of entry `index`; none when its header cannot be read. Names that are not UTF-8
    // are taken for CP437, as zip tools of old wrote them.
    std::optional<std::string_view> NameAt(uint64_t index) const;
    // Whether entry `index` was stored from a Unix symbolic link; none when its header cannot
    // be read.
    std::optional<bool> IsSymbolicLink(uint64_t index) const;
    // The bytes of entry `index`, as ZipEntry::Read and ZipEntry::Stream give them; both throw
    // ZipEntry::Damaged.
    std::vector<std::byte> Read(uint64_t index) const;
    void Stream(uint64_t index, std::span<std::byte> buffer, const ZipEntry::Sink& sink) const;
    // libzip's text for the last failure on this archive.
    std::string LastError() const;

  private:
    struct Closer {
        void operator()(zip* archive) const;
    };

    explicit ZipReader(zip* archive) : zip_(archive) {}

    std::unique_ptr<zip, Closer> zip_;
};

}  // namespace engine
