/*
 * Reads typed members out of small parsed JSON objects: a table of documents goes through int32_t
 * with 7 as the fallback, and one oversized number goes through float. A refused value has to
 * surface as std::runtime_error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/DocumentFields.h"

namespace {

struct IntCase {
    const char* document;
    std::optional<int32_t> read;  // none: refused
};

// 3.0 and 1e3 count as integers because their values are whole. 4000000000 and 3e9 are whole too
// but exceed INT32_MAX, 2147483647. The last row has no "n", so the fallback 7 comes back.
constexpr IntCase kIntCases[] = {
    {R"({"n": 3})", 3},
    {R"({"n": 3.0})", 3},
    {R"({"n": 1e3})", 1000},
    {R"({"n": -2147483648})", INT32_MIN},
    {R"({"n": 2.5})", std::nullopt},
    {R"({"n": 4000000000})", std::nullopt},
    {R"({"n": 3e9})", std::nullopt},
    {R"({"n": "3"})", std::nullopt},
    {R"({})", 7},
};

TEST(DocumentFields, IntegersAreWholeNumbersInTheirTypesRange) {
    for (const IntCase& c : kIntCases) {
        auto document = nlohmann::json::parse(c.document);
        if (c.read) {
            EXPECT_EQ(engine::DocumentField<int32_t>(document, "n", 7), *c.read) << c.document;
        } else {
            EXPECT_THROW(engine::DocumentField<int32_t>(document, "n", 7), std::runtime_error)
                << c.document;
        }
    }
}

TEST(DocumentFields, AFloatBeyondItsTypeIsRefusedNamingTheMember) {
    auto document = nlohmann::json::parse(R"({"size": 1e300})");
    try {
        engine::DocumentField<float>(document, "size", 1.0f);
        FAIL() << "1e300 read as a float";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "\"size\" is out of range");
    }
}

}  // namespace
