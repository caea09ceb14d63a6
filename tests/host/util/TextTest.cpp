#include "host/util/GUtility.h"
#include "host/util/MultiKeyDictionary.h"
#include "host/util/Utf16.h"
#include "host/util/Utf8.h"

#include <locale.h>
#include <wctype.h>

#include <gtest/gtest.h>

namespace {

using host::GUtility;
using host::Utf16;
using host::Utf8;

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

TEST(Utf8, LowerMapsEveryCodePointByItsSimpleMappingAndKeepsBadBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::string lower;
    };
    const Case kCases[] = {
        {"ascii", "UI/Main_Panel-09.PNG", "ui/main_panel-09.png"},
        {"latin-1", "\u00C9T\u00C9 \u00DF", "\u00E9t\u00E9 \u00DF"},
        {"into latin-1", "\u0178", "\u00FF"},
        {"alternating block", "\u0100\u0101\u0102", "\u0101\u0101\u0103"},
        {"titlecase digraph", "\u01C5", "\u01C6"},
        {"greek sigma is never final", "\u039F\u03A3", "\u03BF\u03C3"},
        {"cyrillic", "\u0416\u0401", "\u0436\u0451"},
        {"dotted I is plain i", "\u0130", "i"},
        {"kelvin sign", "\u212A", "k"},
        {"three bytes to two", "\u2126", "\u03C9"},
        {"two bytes to three", "\u023A", "\u2C65"},
        {"beyond the BMP", "\U00010400\U0001E900", "\U00010428\U0001E922"},
        {"no case", "\u4E2D\U0001F600", "\u4E2D\U0001F600"},
        {"stray continuation",
         "A\x80"
         "B",
         "a\x80"
         "b"},
        {"truncated at end", "\u00C9\xC3", "\u00E9\xC3"},
        {"lead before ascii", "\xE4Z", "\xE4z"},
        {"overlong", "\xC1\x81", "\xC1\x81"},
        {"encoded surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"lead 0xFF", "\xFF", "\xFF"},
        {"embedded nul", std::string("A\0B", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Utf8::Lower(c.text), c.lower) << c.name;
        EXPECT_EQ(Utf8::Lower(c.lower), c.lower) << c.name << ", lowered again";
    }
}

// The C library's C.UTF-8 locale maps case by the same Unicode data; the generated table must
// agree with it on every code point (regenerate it when the Unicode version moves).
TEST(Utf8, LowerCodePointAgreesWithTheCLibraryEverywhere) {
    locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (utf8 == locale_t{}) GTEST_SKIP() << "no C.UTF-8 locale";
    int differences = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF && differences < 10; ++cp) {
        if (Utf16::IsSurrogate(cp)) continue;
        auto expected = static_cast<char32_t>(::towlower_l(static_cast<wint_t>(cp), utf8));
        if (Utf8::LowerCodePoint(cp) != expected) {
            ++differences;
            ADD_FAILURE() << std::hex << "U+" << static_cast<uint32_t>(cp) << " lowers to U+"
                          << static_cast<uint32_t>(Utf8::LowerCodePoint(cp)) << ", not U+"
                          << static_cast<uint32_t>(expected);
        }
    }
    ::freelocale(utf8);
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
