#include "host/util/GUtility.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

using host::GUtility;

TEST(ChecksumThreads, LargeFileEqualsChecksumOfItsBytes) {
    // Large enough to be hashed in several segments, and not a multiple of their size.
    std::vector<std::byte> data((37u << 20) + 12345);
    std::mt19937 random(7);
    for (auto& b : data)
        b = static_cast<std::byte>(random());
    support::TempFolder tmp;
    auto path = tmp / "large";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
    EXPECT_EQ(GUtility::ComputeFileChecksum(path), GUtility::CrcHash(data));
    std::filesystem::remove(path);
}

}  // namespace
