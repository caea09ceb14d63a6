#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace host {

// CRC-32 as zlib computes it (reflected 0xEDB88320, initial 0xFFFFFFFF, final complement),
// at once or over a stream in pieces.
class Crc32 {
  public:
    uint32_t Compute(std::span<const std::byte> bytes);
    uint32_t Compute(const void* data, size_t size);

    void Begin() { running_ = 0; }
    void Append(const void* data, size_t size);
    uint32_t End() { return result_ = running_; }

    uint32_t GetHashResult() const { return result_; }

    // The CRC-32 of A followed by B, from the CRC-32 of each and the length of B.
    static uint32_t Combine(uint32_t crcA, uint32_t crcB, uint64_t lengthB);

  private:
    uint32_t running_ = 0;
    uint32_t result_ = 0;
};

}  // namespace host
