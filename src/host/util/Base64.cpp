/*
 * Converts between bytes and Base64 text with OpenSSL's block functions. Decode validates the text
 * itself first, because the library decoder skips leading white space and does not report how many
 * bytes were padding.
 */
#include "host/util/Base64.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace host {

namespace {

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Returns 0, 1 or 2 and throws on malformed text. At most two trailing '=' count as padding, so in
// "A===" the one at index 1 is rejected as an invalid character.
size_t PaddingOf(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw std::invalid_argument("Base64 text length is not a multiple of 4");
    }
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Digit(text[i])) {
            throw std::invalid_argument("invalid Base64 character at index " + std::to_string(i));
        }
    }
    return padding;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    // Each started group of 3 bytes gives 4 characters, and EVP_EncodeBlock also writes a
    // terminating NUL: 4 bytes need 8 + 1, and the resize drops the NUL.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                 reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(length));
    return out;
}

std::string Base64::Decode(std::string_view text) {
    size_t padding = PaddingOf(text);
    std::string out(text.size() / 4 * 3, '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                 reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()));
    if (length < 0) throw std::invalid_argument("invalid Base64 text");
    // The decoder counts the padding as zero bytes.
    out.resize(static_cast<size_t>(length) - padding);
    return out;
}

}  // namespace host
