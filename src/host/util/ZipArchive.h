#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/asset/ZipReader.h"

namespace host {

// A zip archive read with libzip, and the making of one-entry archives in memory.
class ZipArchive {
  public:
    // One entry holding `bytes`, libzip's default method and level, dated at the DOS epoch
    // (1980-01-01 00:00:00) instead of now, so the same input always gives the same archive.
    static std::vector<std::byte> CreateWithEntry(std::string_view entryName,
                                                  std::span<const std::byte> bytes);

    // Both throw std::runtime_error with libzip's message when the data is not a zip archive.
    // The archive reads `bytes` in place: they must outlive it.
    static ZipArchive Open(std::span<const std::byte> bytes);
    static ZipArchive Open(const std::filesystem::path& file);

    // Writes every entry below `outPath`, which is created when missing. Entries whose name is
    // absolute or steps to a parent folder, and symbolic links, are skipped with a warning. Each
    // file is written under a temporary name and renamed into place, so a failing entry leaves an
    // older file of that name intact. An entry that fails its CRC-32 or holds another number of
    // bytes than its headers declare is an error naming it. The first error stops the extraction
    // with a std::runtime_error; the files written before it stay.
    void ExtractTo(const std::filesystem::path& outPath);

  private:
    explicit ZipArchive(engine::ZipReader reader) : reader_(std::move(reader)) {}

    void _ExtractEntry(uint64_t index, const std::filesystem::path& outPath);
    void _WriteEntry(uint64_t index, const std::filesystem::path& target);
    [[noreturn]] void _Fail(std::string_view what);

    engine::ZipReader reader_;
    std::vector<std::byte> buffer_;
};

}  // namespace host
