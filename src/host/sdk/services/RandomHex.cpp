/*
 * Draws bytes from OpenSSL's generator and writes each as two digits, so 16 bytes give 32
 * characters.
 */
#include "host/sdk/services/RandomHex.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace host {

std::string RandomHex(size_t bytes, const char* what) {
    std::vector<unsigned char> random(bytes);
    // RAND_bytes returns 1 on success; with another result the buffer must not be used.
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) {
        throw std::runtime_error(fmt::format("no random source for {0}", what));
    }
    std::string hex;
    for (unsigned char b : random)
        hex += fmt::format("{:02x}", b);
    return hex;
}

}  // namespace host
