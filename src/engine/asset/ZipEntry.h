#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

struct zip;

namespace engine {

// Reads one entry of a zip archive without trusting the size its headers declare: a damaged or
// hostile archive can claim any size, so memory grows only with the bytes that really come.
class ZipEntry {
  public:
    // The entry does not open, fails its CRC-32 or holds another number of bytes than its
    // headers declare; what() says which.
    class Damaged : public std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    using Sink = std::function<void(std::span<const std::byte>)>;

    // The bytes of entry `index`: exactly as many as its headers declare, CRC-32 checked.
    // Throws Damaged.
    static std::vector<std::byte> Read(zip* archive, uint64_t index);
    // The same bytes handed to `sink` in steps of at most `buffer`'s size; the sink has seen
    // them all once this returns. Throws Damaged, or what the sink throws.
    static void Stream(zip* archive, uint64_t index, std::span<std::byte> buffer, const Sink& sink);
};

}  // namespace engine
