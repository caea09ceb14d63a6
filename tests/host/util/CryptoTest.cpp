/*
 * Exercises GUtility's text encryption and its device key. Ciphertexts are compared with known
 * Base64 answers, round trips cross the block boundaries, and bad input must give the right kind
 * of exception. The device key and its identifier source are static state that outlives a test, so
 * the last test puts both back before it ends.
 */
#include "host/util/GUtility.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using host::GUtility;

constexpr const char* kPlain =
    "hello, \xE4\xB8\x96\xE7\x95\x8C";  // "hello, " and two CJK characters

TEST(Crypto, KnownAnswersForEachKeyLength) {
    struct Case {
        const char* key;
        const char* cipher;
    };
    // Expected values from the openssl command line (aes-*-ecb, PKCS7, Base64).
    constexpr Case kCases[] = {
        {"0123456789abcdef", "371M9HBO8gt7KxgvMoO5PQ=="},
        {"0123456789abcdef01234567", "+/eNjz7LemOmtw+5s76P1w=="},
        {"0123456789abcdef0123456789abcdef", "yfrKYFPAk6ZQhBcw4+IWEA=="},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GUtility::EncryptText(kPlain, c.key), c.cipher) << c.key;
        EXPECT_EQ(GUtility::DecryptText(c.cipher, c.key), kPlain) << c.key;
    }
}

// The loop appends a character after each pass, so data holds exactly n bytes in the body. Lengths
// 0 to 33 cover each padding size of a 16-byte block and go past two full blocks. The second key
// has 21 characters but 24 UTF-8 bytes, so it works only if key length is counted in bytes.
TEST(Crypto, RoundTripsOfEveryPaddingLength) {
    std::string data;
    for (int n = 0; n <= 33; ++n, data += static_cast<char>('a' + n % 26)) {
        for (const char* key : {"k123456789abcdef", "k123456789abcdef\xC3\xA9\xC3\xA9\xC3\xA9xy"}) {
            EXPECT_EQ(GUtility::DecryptText(GUtility::EncryptText(data, key), key), data) << n;
        }
    }
}

TEST(Crypto, ErrorsAndTheSafeForm) {
    const std::string key = "0123456789abcdef";
    const std::string cipher = GUtility::EncryptText("secret", key);
    struct Case {
        const char* name;
        std::string data, key;
        bool invalidArgument;  // otherwise a runtime error
    };
    // Malformed keys or Base64 are argument errors, while well-formed input that cannot be
    // decrypted is a runtime error. For example, "QUJD=" has five characters and is not valid
    // Base64, but "QUJD" decodes to the three bytes "ABC", which is less than one cipher block.
    const Case kCases[] = {
        {"10-character key", cipher, "0123456789", true},
        {"bad Base64 character", "!!!!", key, true},
        {"Base64 length", "QUJD=", key, true},
        {"padding in the middle", "QQ==QUJD", key, true},
        {"white space", cipher + "\n", key, true},
        {"wrong key", cipher, "fedcba9876543210", false},
        {"not a whole block", "QUJD", key, false},
        {"empty", "", key, false},
    };
    for (const Case& c : kCases) {
        if (c.invalidArgument) {
            EXPECT_THROW(GUtility::DecryptText(c.data, c.key), std::invalid_argument) << c.name;
        } else {
            EXPECT_THROW(GUtility::DecryptText(c.data, c.key), std::runtime_error) << c.name;
        }
        // The optional form turns both kinds of exception into nullopt, so its callers cannot tell
        // them apart.
        EXPECT_EQ(GUtility::DecryptTextSafely(c.data, c.key), std::nullopt) << c.name;
    }
    EXPECT_EQ(GUtility::DecryptTextSafely(cipher, key), "secret");
    EXPECT_THROW(GUtility::EncryptText("secret", "0123456789"), std::invalid_argument);
}

TEST(Crypto, DeviceKeyComesFromTheIdentifierPaddedWithIndices) {
    GUtility::SetDeviceIdentifierSource([] { return std::string("ab\xC3\xA9"); });
    GUtility::SetDevice32BitCryptKey("");
    // Here each non-ASCII byte becomes a question mark, so the two-byte character gives two of
    // them. Positions 4 to 31 then hold their own index as a byte value.
    std::string expected = "ab??";
    for (char i = 4; i < 32; ++i)
        expected.push_back(i);
    EXPECT_EQ(GUtility::Device32BitCryptKey(), expected);

    // Derived once: a new identifier shows only after the key is reset.
    GUtility::SetDeviceIdentifierSource([] { return std::string(40, 'z'); });
    EXPECT_EQ(GUtility::Device32BitCryptKey(), expected);
    GUtility::SetDevice32BitCryptKey("");
    // An identifier longer than 32 bytes is cut, here from 40 to 32.
    EXPECT_EQ(GUtility::Device32BitCryptKey(), std::string(32, 'z'));

    // A key that is set explicitly comes back as given, without padding to 32 bytes.
    GUtility::SetDevice32BitCryptKey("replaced");
    EXPECT_EQ(GUtility::Device32BitCryptKey(), "replaced");

    GUtility::SetDeviceIdentifierSource({});
    GUtility::SetDevice32BitCryptKey("");
    // With no identifier source the whole key is indices. Its first byte is 0, so the key has to
    // travel with its length and not as a C string.
    std::string indices;
    for (char i = 0; i < 32; ++i)
        indices.push_back(i);
    EXPECT_EQ(GUtility::Device32BitCryptKey(), indices);
    // 32 bytes: AES-256.
    EXPECT_EQ(GUtility::DecryptText(GUtility::EncryptText("x", indices), indices), "x");
    GUtility::SetDevice32BitCryptKey("");
}

}  // namespace
