#include "host/util/GUtility.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

namespace {

using host::GUtility;

// Returns a view and copies nothing, so the text must outlive the result. String literals do.
std::span<const std::byte> Bytes(std::string_view text) {
    return std::as_bytes(std::span(text));
}

TEST(Hash, CheckValues) {
    EXPECT_EQ(GUtility::CrcHash("123456789"), 0xCBF43926u);
    EXPECT_EQ(GUtility::CrcHash(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(GUtility::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GUtility::Md5Sum("auto_update"), GUtility::Md5Sum(Bytes("auto_update")));
}

// Replacement is per character, not per byte or UTF-16 unit: the four-byte character gives one
// question mark, while each stray 0x80 counts by itself. Texts that differ only in such characters
// therefore share a hash.
TEST(Hash, CrcHashTurnsEachNonAsciiCharacterIntoOneQuestionMark) {
    EXPECT_EQ(GUtility::CrcHash("a\xC3\xA9z"), GUtility::CrcHash("a?z"));
    EXPECT_EQ(GUtility::CrcHash("a\xF0\x9F\x98\x80z"), GUtility::CrcHash("a?z"));  // non-BMP
    EXPECT_EQ(GUtility::CrcHash("a\x80\x80z"), GUtility::CrcHash("a??z"));         // two bad bytes
}

TEST(Hash, HashStringIsFnv1aOverUtf16UnitsWithTopBitCleared) {
    struct Case {
        const char* text;
        int32_t hash;
    };
    // Expected values from an independent FNV-1a over UTF-16LE code units.
    constexpr Case kCases[] = {
        {"", 0x011C9DC5},
        {"a", 0x640C292C},
        {"auto_update", 0x006EB66A},
        {"\xE4\xB8\xAD\xE6\x96\x87", 0x5132B5AD},  // two CJK characters
        {"\xF0\x9F\x98\x80", 0x4B31C4B8},          // one surrogate pair
    };
    for (const Case& c : kCases)
        EXPECT_EQ(GUtility::HashString(c.text), c.hash) << c.text;
    std::mt19937 random(1);
    for (int i = 0; i < 200; ++i) {
        EXPECT_GE(GUtility::HashString(std::to_string(random())), 0);
    }
}

TEST(Hash, ByteArrayToHexStringTakesAnEndIndex) {
    const std::byte bytes[] = {std::byte{0x00}, std::byte{0xAB}, std::byte{0x7F}, std::byte{0xFF}};
    EXPECT_EQ(GUtility::ByteArrayToHexString(bytes, 0, 4), "00 AB 7F FF ");
    // The end is exclusive, so 1 to 3 prints bytes 1 and 2, each followed by a space. A start
    // beyond the end gives an empty string, but an index outside the array throws.
    EXPECT_EQ(GUtility::ByteArrayToHexString(bytes, 1, 3), "AB 7F ");
    EXPECT_EQ(GUtility::ByteArrayToHexString(bytes, 2, 2), "");
    EXPECT_EQ(GUtility::ByteArrayToHexString(bytes, 3, 1), "");
    EXPECT_THROW(GUtility::ByteArrayToHexString(bytes, 0, 5), std::out_of_range);
    EXPECT_THROW(GUtility::ByteArrayToHexString(bytes, -1, 2), std::out_of_range);
}

TEST(Hash, HexStringToByteArrayUsesItsDigitTable) {
    struct Case {
        const char* hex;
        std::vector<uint8_t> bytes;
    };
    const Case kCases[] = {
        {"", {}},
        {"00ff7A", {0x00, 0xFF, 0x7A}},
        {"aBcD", {0xAB, 0xCD}},
        // The seven characters between "9" and "A" are digits worth 0.
        {":1;2", {0x01, 0x02}},
        {"<=>?", {0x00, 0x00}},
        {"@F", {0x0F}},
    };
    for (const Case& c : kCases) {
        std::vector<std::byte> expected;
        for (uint8_t b : c.bytes)
            expected.push_back(std::byte{b});
        EXPECT_EQ(GUtility::HexStringToByteArray(c.hex), expected) << c.hex;
    }
    // The first two have odd lengths. '/' and 'G' lie just outside the accepted range of
    // characters. A space is refused too, so the spaced output of ByteArrayToHexString does not
    // read back.
    for (const char* bad : {"0", ":;<=>?@", "0g", "G0", "/0", "0 ", "\xC3\xA9", "0x10"}) {
        EXPECT_THROW(GUtility::HexStringToByteArray(bad), std::invalid_argument) << bad;
    }
}

TEST(Hash, FileChecksumMatchesCheckValue) {
    support::TempFolder tmp;
    auto path = tmp / "check";
    std::ofstream(path) << "123456789";
    EXPECT_EQ(GUtility::ComputeFileChecksum(path), 0xCBF43926u);
    std::filesystem::remove(path);
    EXPECT_THROW(GUtility::ComputeFileChecksum(path), std::runtime_error);
}

TEST(Hash, FileChecksumReadsAPipeToItsEnd) {
    support::TempFolder tmp;
    auto path = tmp / "fifo";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(path) << "123456789"; });
    EXPECT_EQ(GUtility::ComputeFileChecksum(path), 0xCBF43926u);
    writer.join();
    std::filesystem::remove(path);
}

}  // namespace
