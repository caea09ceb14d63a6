/*
 * Computes CRC-32 with libdeflate and joins finished checksums with zlib.
 */
#include "host/util/Crc32.h"

#include <libdeflate.h>
#include <zlib.h>

namespace host {

uint32_t Crc32::Compute(std::span<const std::byte> bytes) {
    return Compute(bytes.data(), bytes.size());
}

// Shares running_ with the streaming calls, so using it between Begin and End discards the
// stream's progress.
uint32_t Crc32::Compute(const void* data, size_t size) {
    Begin();
    Append(data, size);
    return End();
}

void Crc32::Append(const void* data, size_t size) {
    running_ = libdeflate_crc32(running_, data, size);
}

uint32_t Crc32::Combine(uint32_t crcA, uint32_t crcB, uint64_t lengthB) {
    return static_cast<uint32_t>(crc32_combine(crcA, crcB, static_cast<z_off_t>(lengthB)));
}

}  // namespace host
