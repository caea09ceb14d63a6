#include "host/util/GUtility.h"
#include "host/util/MultiKeyDictionary.h"
#include "host/util/Utf16.h"

#include <gtest/gtest.h>

namespace {

using host::GUtility;
using host::Utf16;

// "ab" and one CJK character.
constexpr const char* kAbCjk = "ab\xE4\xB8\xAD";
constexpr const char* kFace = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units

TEST(Utf16, DecodesEachBadByteAsOneReplacement) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    const Case kCases[] = {
        {"ascii", "az", u"az"},
        {"two and three bytes", "\xC3\xA9\xE4\xB8\xAD", u"\u00E9\u4E2D"},
        {"four bytes", kFace, u"\U0001F600"},
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated at end", "a\xE4\xB8", u"a\uFFFD\uFFFD"},
        {"lead before ascii", "\xE4z", u"\uFFFDz"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead 0xFF", "\xFF", u"\uFFFD"},
        {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.utf16) << c.name;
    }
}

TEST(Utf16, EncodesPairsAndReplacesLoneSurrogates) {
    EXPECT_EQ(Utf16::ToUtf8(u"\u00E9\u4E2D\U0001F600"), "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, u'\xD83D')), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{u'\xDE00', u'a'}),
              "\xEF\xBF\xBD"
              "a");
}

TEST(Text, StringLengthCountsTwoPerUnitFromU0080) {
    struct Case {
        const char* text;
        int width;
    };
    const Case kCases[] = {
        {"", 0},         {"abc", 3}, {kAbCjk, 4},
        {"\xC3\xA9", 2}, {kFace, 4}, {"a\x80", 3},  // a bad byte is one U+FFFD
    };
    for (const Case& c : kCases)
        EXPECT_EQ(GUtility::GetStringLength(c.text), c.width) << c.text;
}

TEST(Text, StringCutKeepsTheLongestPrefixWithinTheLimit) {
    struct Case {
        const char* name;
        std::string text;
        int length;
        std::string cut;
    };
    const std::string faces = std::string("a") + kFace + kFace;  // widths 1, 4, 4
    const Case kCases[] = {
        {"empty", "", 5, ""},
        {"fits", kAbCjk, 4, kAbCjk},
        {"cjk does not fit", kAbCjk, 3, "ab"},
        {"limit at least 2", kAbCjk, 1, "ab"},
        {"zero is 2", kAbCjk, 0, "ab"},
        {"negative is 2", kAbCjk, -7, "ab"},
        {"negative on wide text", "\xE4\xB8\xAD\xE4\xB8\xAD", -1, "\xE4\xB8\xAD"},
        {"whole pair fits", faces, 5, std::string("a") + kFace},
        // Only the high half would fit: the character goes as a whole.
        {"pair would split", faces, 4, "a"},
        {"pair would split later", faces, 8, std::string("a") + kFace},
        {"bad bytes become U+FFFD", "ab\x80\x80", 4, "ab\xEF\xBF\xBD"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(GUtility::GetStringCut(c.text, c.length), c.cut) << c.name;
    }
}

TEST(Text, EncodeNonAsciiCharacters) {
    EXPECT_EQ(GUtility::EncodeNonAsciiCharacters("\xC3\xA9"), "\\u00e9");
    EXPECT_EQ(GUtility::EncodeNonAsciiCharacters("a\xE4\xB8\xADz"), "a\\u4e2dz");
    EXPECT_EQ(GUtility::EncodeNonAsciiCharacters(kFace), "\\ud83d\\ude00");
    EXPECT_EQ(GUtility::EncodeNonAsciiCharacters("plain \\u"), "plain \\u");
}

TEST(Text, EmojiMeansSurrogateUnits) {
    EXPECT_TRUE(GUtility::isEmojiCharacter(0xD800));
    EXPECT_TRUE(GUtility::isEmojiCharacter(0xDFFF));
    EXPECT_FALSE(GUtility::isEmojiCharacter(0xD7FF));
    EXPECT_FALSE(GUtility::isEmojiCharacter(0xE000));
    EXPECT_FALSE(GUtility::isEmojiCharacter(-1));
    EXPECT_TRUE(GUtility::StringHasEmoji(std::string("hi ") + kFace));
    EXPECT_FALSE(GUtility::StringHasEmoji("hi \xE2\x98\xBA"));  // U+263A lies in the basic plane
    EXPECT_EQ(GUtility::FilterEmojiString(std::string("ok ") + kFace + " 50%"), "ok  50%%");
    EXPECT_EQ(GUtility::FilterEmojiString("%%\xE4\xB8\xAD"), "%%%%\xE4\xB8\xAD");
}

TEST(Text, EncodeXYSignsUrlSafeBase64) {
    // Expected values from an independent Base64 and MD5.
    EXPECT_EQ(GUtility::EncodeXY("{\"x\":1,\"y\":2}", "salt"),
              "eyJ4IjoxLCJ5IjoyfQa014ef9d47479428");
    // "??>>" is "Pz8+Pg==" in standard Base64.
    EXPECT_EQ(GUtility::EncodeXY("\x3F\x3F>>", "k"), "Pz8-Pg387f4a639bebb6e0");
}

TEST(MultiKeyDictionary, IndexerCreatesInnerMapsAndContainsKeyDoesNot) {
    host::MultiKeyDictionary<std::string, int, std::string> dictionary;
    EXPECT_FALSE(dictionary.ContainsKey("a", 1));
    EXPECT_TRUE(dictionary.empty());
    dictionary["a"][1] = "one";
    EXPECT_TRUE(dictionary.ContainsKey("a", 1));
    EXPECT_FALSE(dictionary.ContainsKey("a", 2));
    EXPECT_TRUE(dictionary["b"].empty());
    EXPECT_EQ(dictionary.size(), 2u);
}

}  // namespace
