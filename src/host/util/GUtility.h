#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <filesystem>

#include "host/util/Crc32.h"

namespace host {

// Static utilities for the scripts and the host.
class GUtility {
public:
    static std::string Md5Sum(std::string_view input);
    static std::string Md5Sum(std::span<const std::byte> bytes);
    static uint32_t CrcHash(std::string_view input);
    static uint32_t CrcHash(std::span<const std::byte> bytes);
    // Throws std::runtime_error when the file cannot be read.
    static uint32_t ComputeFileChecksum(const std::filesystem::path& path);

private:
    static Crc32 crc32;
};

}  // namespace host
