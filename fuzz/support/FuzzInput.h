#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: the input as text or bytes, split into parts, and a scratch
// folder of the process for the readers that take files.
namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::vector<std::byte> Bytes(const uint8_t* data, size_t size) {
    const auto* begin = reinterpret_cast<const std::byte*>(data);
    return {begin, begin + size};
}

// The parts of an input that carries several texts, separated by NUL bytes: no text format the
// targets read holds one, so a mutation that adds or drops a separator changes the parts.
std::vector<std::string_view> Parts(std::string_view input);

// Quiets the log: a line per execution costs more than most inputs take to read.
void Quiet();

// A folder of this process, created on first use and removed at exit.
const std::filesystem::path& Scratch();

// Writes `bytes` to `path`, replacing it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace fuzz
