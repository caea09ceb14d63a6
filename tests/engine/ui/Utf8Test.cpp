#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Utf8;
constexpr char32_t R = Utf8::kReplacement;

TEST(Utf8, OneCharacterPerCodePointAndOneReplacementPerBadByte) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"", {}},
        {"a\xc3\xa9", {U'a', 0xE9}},
        {"\xe2\x82\xac\xf0\x9f\x98\x80", {0x20AC, 0x1F600}},
        {"a\x80"
         "b",
         {U'a', R, U'b'}},                          // stray continuation byte
        {"\xff\xfe", {R, R}},                       // bytes that never start a sequence
        {"\xe2\x82", {R, R}},                       // cut at the end
        {"\xe2\x82x", {R, R, U'x'}},                // cut by a plain byte
        {"\xc0\xaf", {R, R}},                       // overlong '/'
        {"\xed\xa0\x80", {R, R, R}},                // a surrogate
        {"\xf4\x90\x80\x80", {R, R, R, R}},         // past U+10FFFF
        {std::string("a\0b", 3), {U'a', 0, U'b'}},  // NUL is a character
    };
    std::vector<char32_t> decoded;
    for (const Case& c : cases) {
        Utf8::Decode(c.text, decoded);
        EXPECT_EQ(decoded, c.expected) << c.text;
        EXPECT_EQ(Utf8::Count(c.text), c.expected.size()) << c.text;
    }
}

}  // namespace
