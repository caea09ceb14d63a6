/*
 * Encrypts and decrypts whole buffers in memory with OpenSSL's EVP interface. Both public methods
 * go through Run, which picks the cipher from the key length, feeds all input in one update and
 * lets the final call add or strip the padding. No state survives a call.
 */
#include "host/util/AesEcb.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace host {

namespace {

const EVP_CIPHER* CipherForKey(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            break;
    }
    throw std::invalid_argument("AES key must be 16, 24 or 32 bytes, not " +
                                std::to_string(key.size()));
}

// A bad key length throws before any context is allocated. ECB takes no IV, hence the null
// argument; the unique_ptr frees the context on each exit, including the throws.
std::string Run(bool encrypt, std::string_view input, std::string_view key) {
    const EVP_CIPHER* cipher = CipherForKey(key);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr,
                                  reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                                  encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("AES: cannot set up the cipher");
    }
    // Padding adds 1 to 16 bytes, so one extra block is enough room: 20 bytes encrypt to 32, and
    // 16 also become 32.
    std::string out(input.size() + static_cast<size_t>(EVP_CIPHER_block_size(cipher)), '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int length = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &length,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), outBytes + length, &last) != 1) {
        throw std::runtime_error(encrypt ? "AES: encryption failed"
                                         : "AES: bad padding, wrong key or damaged data");
    }
    // Update and final each report what they wrote. Decrypting those 32 bytes gives 16 from the
    // update, which holds back the last block, and 4 from the final call.
    out.resize(static_cast<size_t>(length + last));
    return out;
}

}  // namespace

std::string AesEcb::Encrypt(std::string_view plain, std::string_view key) {
    return Run(true, plain, key);
}

std::string AesEcb::Decrypt(std::string_view cipher, std::string_view key) {
    return Run(false, cipher, key);
}

}  // namespace host
