#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct zip;

namespace engine {

// Reads one entry of a zip archive without trusting the size its headers declare: a damaged or
// hostile archive can claim any size, so memory grows only with the bytes that really come.
class ZipEntry {
  public:
    // The bytes of entry `index`: exactly as many as its headers declare, with its CRC-32
    // checked. Throws std::runtime_error saying what is wrong.
    static std::vector<std::byte> Read(zip* archive, uint64_t index);
};

}  // namespace engine
