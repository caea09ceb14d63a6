#pragma once

#include <string>
#include <string_view>

namespace host {

// AES in ECB mode with PKCS7 padding; the key length (16, 24 or 32 bytes) selects AES-128/192/256.
class AesEcb {
  public:
    // Both throw std::invalid_argument for a key of another length.
    static std::string Encrypt(std::string_view plain, std::string_view key);
    // Throws std::runtime_error when the padding does not check out: a wrong key or damaged data.
    static std::string Decrypt(std::string_view cipher, std::string_view key);
};

}  // namespace host
