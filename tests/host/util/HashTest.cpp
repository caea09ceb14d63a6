#include "host/util/GUtility.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

TEST(Hash, CheckValues) {
    EXPECT_EQ(host::GUtility::CrcHash("123456789"), 0xCBF43926u);
    EXPECT_EQ(host::GUtility::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(host::GUtility::Md5Sum("auto_update"), host::GUtility::Md5Sum(std::as_bytes(std::span("auto_update", 11))));
}

TEST(Hash, NonAsciiHashesAsQuestionMark) {
    EXPECT_EQ(host::GUtility::CrcHash("a\xC3\xA9z"), host::GUtility::CrcHash("a?z"));
}

TEST(Hash, FileChecksumMatchesCheckValue) {
    auto path = std::filesystem::temp_directory_path() / "larkspin_crc_check";
    std::ofstream(path) << "123456789";
    EXPECT_EQ(host::GUtility::ComputeFileChecksum(path), 0xCBF43926u);
    std::filesystem::remove(path);
    EXPECT_THROW(host::GUtility::ComputeFileChecksum(path), std::runtime_error);
}

}  // namespace
