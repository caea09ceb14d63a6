/*
 * Checks how marked-up text is split into one TextCharacter per code point, each saying whether it
 * is drawn, belongs to a tag or stands for a quad, and with what style, size and colour. Parse
 * decodes UTF-8 and runs the parser, and Kinds squeezes the result into a string for comparison.
 * Tag characters keep their places in the output, so the tests index it by position in the source
 * text.
 */
#include "engine/ui/RichTextParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Utf8.h"

namespace {

using engine::Color;
using engine::FontStyle;
using engine::RichTextParser;
using engine::TextCharacter;

std::vector<TextCharacter> Parse(const std::string& text, bool richText = true) {
    std::vector<char32_t> codePoints;
    engine::Utf8::Decode(text, codePoints);
    std::vector<TextCharacter> out;
    RichTextParser::Parse(codePoints, richText, out);
    return out;
}

// One letter per character: g glyph, t tag character, q quad placeholder.
std::string Kinds(const std::vector<TextCharacter>& characters) {
    std::string kinds;
    for (const TextCharacter& c : characters) {
        kinds += c.kind == TextCharacter::Kind::Glyph ? 'g'
                 : c.kind == TextCharacter::Kind::Tag ? 't'
                                                      : 'q';
    }
    return kinds;
}

TEST(RichTextParser, TagsWithPartnersBecomeTagCharactersTheRestIsDrawnAsTyped) {
    struct Case {
        std::string text;
        std::string kinds;
    };
    // Each kinds string is as long as its text, since a rejected tag stays as glyphs and an
    // accepted one keeps all its characters. For a quad, the q takes the place of the opening
    // bracket, so a 34-character tag gives q and 33 t.
    const Case cases[] = {
        {"<b>x</b>", "tttgtttt"},
        {"<b>x", "gggg"},          // never closed
        {"x</b>", "ggggg"},        // never opened
        {"<u>x</u>", "gggggggg"},  // unknown
        {"<B>x</B>", "gggggggg"},  // names are lower case
        {"<size=abc>x</size>", std::string(18, 'g')},
        {"<size=-3>x</size>", std::string(17, 'g')},
        {"<color=#ff00>x</color>", std::string(22, 'g')},
        {"<color=#ff0000>x</color>", "tttttttttttttttgtttttttt"},
        {"<<b>x</b>", "gtttgtttt"},  // a '<' inside a tag ends it
        {"<b x</b>", "gggggggg"},    // no '>' before the next '<'
        {"<quad name=coin size=30 width=2 />", "q" + std::string(33, 't')},
        {"<quad name=coin size=30% width=2 />", "q" + std::string(34, 't')},
        {"<quad size=big />", std::string(17, 'g')},
        {"<b><b>x</b>", "gggtttgtttt"},                              // the inner pair counts
        {"<" + std::string(300, 'b') + ">", std::string(302, 'g')},  // too long to be a tag
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kinds(Parse(c.text)), c.kinds) << c.text;
    EXPECT_EQ(Kinds(Parse("<b>x</b>", false)), "gggggggg");
}

TEST(RichTextParser, StylesSizesAndColoursFollowTheirPairs) {
    // Pairs of different kinds may cross; each kind nests on its own.
    auto chars = Parse("a<b>b<i>c</b>d</i>");
    // Closing bold at 9..12 leaves italic open, so the d at 13 is italic alone.
    EXPECT_EQ(chars[0].style, FontStyle::Normal);
    EXPECT_EQ(chars[4].style, FontStyle::Bold);
    EXPECT_EQ(chars[8].style, FontStyle::BoldAndItalic);
    EXPECT_EQ(chars[13].style, FontStyle::Italic);

    chars = Parse("<size=10>a<size=20.5>b</size>c</size>d<size=50%>e</size>");
    // SizeFor takes the label's own size, which is used where no size tag applies, as for the d at
    // 37, and as the base of a percentage: 50% of 14 is 7. The c at 29 is back to 10 because
    // closing the inner pair uncovers the outer one.
    EXPECT_EQ(chars[9].SizeFor(14), 10);
    EXPECT_EQ(chars[21].SizeFor(14), 20.5f);
    EXPECT_EQ(chars[29].SizeFor(14), 10);
    EXPECT_EQ(chars[37].SizeFor(14), 14);
    EXPECT_EQ(chars[48].SizeFor(14), 7);

    chars = Parse("<color=#FF000080>r<color=lime>g</color>r</color>w");
    ASSERT_TRUE(chars[17].hasColor);
    // Eight hex digits carry alpha last, 0x80 being 128; a colour given without alpha is opaque.
    EXPECT_EQ(chars[17].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(chars[30].color, Color::FromBytes(0, 255, 0, 255));
    EXPECT_EQ(chars[39].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_FALSE(chars.back().hasColor);

    chars = Parse("x<quad name=a b size=30 width=1.5 />");
    // The name holds a space, and the attributes after it must still be read.
    EXPECT_EQ(chars[1].kind, TextCharacter::Kind::Quad);
    EXPECT_EQ(chars[1].SizeFor(14), 30);
    EXPECT_EQ(chars[1].quadWidth, 1.5f);
    chars = Parse("<quad name=a/>");
    EXPECT_EQ(chars[0].SizeFor(14), 14);  // no size: the label's
    EXPECT_EQ(chars[0].quadWidth, 1);
}

TEST(RichTextParser, ReadsHexAndNamedColours) {
    Color c;
    EXPECT_TRUE(RichTextParser::ParseColor("#00ff7f", c));
    EXPECT_EQ(c, Color::FromBytes(0, 255, 127, 255));
    EXPECT_TRUE(RichTextParser::ParseColor("orange", c));
    EXPECT_EQ(c, Color::FromBytes(255, 165, 0, 255));
    // The plus sign and the space leave eight and six characters after the '#', so a length check
    // alone would let them through.
    for (const char* bad :
         {"", "#", "#12345", "#1234567", "#gg0000", "#+1234567", "Red", "#12 456"}) {
        EXPECT_FALSE(RichTextParser::ParseColor(bad, c)) << bad;
    }
}

}  // namespace
