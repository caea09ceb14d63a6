/*
 * Lays out strings with a TextGenerator and checks the resulting quads, line counts, fitted font
 * sizes and preferred sizes. The output is a flat list with four vertices for each character of
 * the source, markup included, so a character's position in the string also finds its quad. Each
 * Populate replaces the previous result, which is why quads are copied out before the generator is
 * used again. Several tests first measure text and derive the rectangle from that, so they do not
 * depend on the exact metrics of the default font.
 */
#include "engine/ui/TextGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Utf8.h"

namespace {

using engine::HorizontalWrapMode;
using engine::TextAnchor;
using engine::TextGenerationSettings;
using engine::TextGenerator;
using engine::TextVertex;
using engine::VerticalWrapMode;

// Size 20 in the default font, with every other setting left at its default; tests change the
// returned copy.
TextGenerationSettings Settings(float width = 400, float height = 300) {
    TextGenerationSettings s;
    s.font = engine::Font::Default();
    s.fontSize = 20;
    s.generationExtents = {width, height};
    return s;
}

// The quad of character k.
struct Quad {
    // In the order the generator emits them. Y grows upwards, so the height is top minus bottom.
    TextVertex tl, tr, br, bl;
    float width() const { return tr.position.x - tl.position.x; }
    float height() const { return tl.position.y - bl.position.y; }
};
// Here k counts code points of the source text, tags and newlines included, not visible glyphs.
// Nothing checks the range: after truncation the list is shorter than the text, so k must be below
// a quarter of the vertex count.
Quad QuadOf(const TextGenerator& g, size_t k) {
    const auto& v = g.vertices();
    return {v[4 * k], v[4 * k + 1], v[4 * k + 2], v[4 * k + 3]};
}

class TextGeneratorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the tests can use the font
        // without checking it.
        if (!engine::Font::Default()) GTEST_SKIP() << "no default font";
    }
    TextGenerator generator;
};

TEST_F(TextGeneratorTest, GivesFourVerticesPerCharacterWhateverItIs) {
    const std::string texts[] = {
        "Hello world",
        "a\nb\n\n",
        "<b>bold</b> <i>it</i> <size=30>big</size> <color=#ff0000>red</color>",
        "<quad name=coin size=20 width=2 />x",
        "<b>never closed <u>unknown</u> </i>",
        "\xff\xfe bad \xe2\x82 bytes \xed\xa0\x80",
        "\xf0\x9f\x98\x80 \xf3\xb0\x80\x80",  // an emoji, and a code point the font lacks
        "tab\there\r\n",
        "",
    };
    // The count must not depend on whether tags are interpreted: as markup they draw nothing but
    // keep their vertices, and as plain text they are ordinary characters.
    for (bool richText : {true, false}) {
        for (const std::string& text : texts) {
            auto s = Settings();
            s.richText = richText;
            // Lines below the rectangle would otherwise be dropped together with their vertices,
            // and the count would fall short.
            s.verticalOverflow = VerticalWrapMode::Overflow;
            ASSERT_TRUE(generator.Populate(text, s));
            EXPECT_EQ(generator.vertices().size(), 4 * engine::Utf8::Count(text)) << text;
            EXPECT_EQ(generator.characterCount(), engine::Utf8::Count(text)) << text;
        }
    }
    auto noFont = Settings();
    noFont.font = nullptr;
    // Without a font the call fails and there are no vertices to read.
    EXPECT_FALSE(generator.Populate("abc", noFont));
    EXPECT_TRUE(generator.vertices().empty());
}

TEST_F(TextGeneratorTest, QuadsRunTopLeftTopRightBottomRightBottomLeft) {
    ASSERT_TRUE(generator.Populate("Ag", Settings()));
    for (size_t k = 0; k < 2; ++k) {
        Quad q = QuadOf(generator, k);
        // Edges are compared exactly, since upright glyphs must give quads aligned with the axes.
        EXPECT_EQ(q.tl.position.y, q.tr.position.y);
        EXPECT_EQ(q.br.position.y, q.bl.position.y);
        EXPECT_EQ(q.tl.position.x, q.bl.position.x);
        EXPECT_EQ(q.tr.position.x, q.br.position.x);
        EXPECT_GT(q.width(), 5);
        EXPECT_GT(q.height(), 5);
        // The texture runs the same way: top of the glyph at the top.
        EXPECT_GT(q.tl.uv.y, q.bl.uv.y);
        EXPECT_LT(q.tl.uv.x, q.tr.uv.x);
    }
    // 'g' hangs below the baseline that 'A' stands on.
    EXPECT_LT(QuadOf(generator, 1).bl.position.y, QuadOf(generator, 0).bl.position.y - 3);
    EXPECT_GT(QuadOf(generator, 1).tl.position.x, QuadOf(generator, 0).tl.position.x);
}

TEST_F(TextGeneratorTest, AQuadTagLeavesOnePlaceholderOnItsFirstCharacter) {
    const std::string quad = "<quad name=coin size=30 width=2 />";
    // The two letters are characters 0 and 1, so the tag begins at 2 and the 'c' follows at 2 plus
    // the tag's length.
    ASSERT_TRUE(generator.Populate("ab" + quad + "c", Settings()));
    Quad b = QuadOf(generator, 1);
    Quad placeholder = QuadOf(generator, 2);
    // The tag's size is the height, and its width is a factor of that size: 30 x 2 = 60.
    EXPECT_FLOAT_EQ(placeholder.height(), 30);
    EXPECT_FLOAT_EQ(placeholder.width(), 60);
    EXPECT_EQ(placeholder.tl.color.a, 0);  // room only: nothing drawn there
    EXPECT_NEAR(placeholder.bl.position.y, b.bl.position.y, 1.0f);  // on the baseline
    EXPECT_GE(placeholder.tl.position.x, b.tr.position.x - 1);
    // The remaining characters of the tag keep their vertices so that later indices still match
    // the text, but their quads are empty.
    for (size_t k = 3; k < 2 + quad.size(); ++k) {
        Quad q = QuadOf(generator, k);
        EXPECT_EQ(q.width(), 0) << k;
        EXPECT_EQ(q.height(), 0) << k;
    }
    Quad c = QuadOf(generator, 2 + quad.size());
    EXPECT_GE(c.tl.position.x, placeholder.tr.position.x);
}

TEST_F(TextGeneratorTest, MissingAndReplacementCharactersDrawBoxes) {
    // One four-byte code point followed by a stray byte: two characters, hence eight vertices.
    ASSERT_TRUE(generator.Populate("\xf3\xb0\x80\x80\xff", Settings()));
    ASSERT_EQ(generator.vertices().size(), 8u);
    EXPECT_GT(QuadOf(generator, 0).width(), 3);  // the font's missing-glyph box
    EXPECT_GT(QuadOf(generator, 1).width(), 3);  // U+FFFD
}

TEST_F(TextGeneratorTest, WrapsAtSpacesAndTruncatesLinesBelowTheRectangle) {
    auto s = Settings(0, 200);
    engine::TextGenerator measure;
    // The rectangle is made one unit wider than "aaaa", enough for one word on a line but not for
    // two.
    s.generationExtents.x = measure.GetPreferredWidth("aaaa", s) + 1;
    ASSERT_TRUE(generator.Populate("aaaa aaaa", s));
    ASSERT_EQ(generator.lineCount(), 2u);
    Quad a = QuadOf(generator, 0);
    // Character 5 is the first letter of the second word, after four letters and the space.
    Quad b = QuadOf(generator, 5);
    EXPECT_NEAR(b.tl.position.x, a.tl.position.x, 1.0f);  // back at the left edge
    EXPECT_LT(b.tl.position.y, a.bl.position.y);

    // A word longer than the line breaks inside it.
    ASSERT_TRUE(generator.Populate("aaaaaaaa", s));
    EXPECT_EQ(generator.lineCount(), 2u);

    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    ASSERT_TRUE(generator.Populate("aaaa aaaa", s));
    EXPECT_EQ(generator.lineCount(), 1u);

    // Room for one and a half lines: the second is dropped, and only it.
    auto t = Settings(400, 0);
    // Measured rather than assumed, so the one and a half lines hold for whatever line height the
    // font has.
    float oneLine = measure.GetPreferredHeight("one", t);
    t.generationExtents.y = oneLine * 1.5f;
    ASSERT_TRUE(generator.Populate("one\ntwo\nthree", t));
    EXPECT_EQ(generator.lineCount(), 1u);
    EXPECT_EQ(generator.vertices().size(), 4u * 4);  // "one\n"
    t.verticalOverflow = VerticalWrapMode::Overflow;
    ASSERT_TRUE(generator.Populate("one\ntwo\nthree", t));
    // All 13 characters are back: 3 + 1 + 3 + 1 + 5, with both newlines counted.
    EXPECT_EQ(generator.vertices().size(), 4u * 13);
    t.lineSpacing = 2;
    // Taking one line from the height of two leaves the distance between lines. Doubling the
    // spacing must stretch that distance by nearly two, while the first line keeps its height; 1.8
    // leaves room for rounding.
    EXPECT_GT(measure.GetPreferredHeight("one\ntwo", t),
              1.8f * (measure.GetPreferredHeight("one\ntwo", Settings()) - oneLine) + oneLine);
}

TEST_F(TextGeneratorTest, AlignsByTheNineAnchors) {
    // A 200 x 100 rectangle around its centre pivot; the glyph's box against its edges.
    for (int a = 0; a < 9; ++a) {
        auto s = Settings(200, 100);
        s.textAnchor = static_cast<TextAnchor>(a);
        ASSERT_TRUE(generator.Populate("H", s));
        Quad h = QuadOf(generator, 0);
        float centreX = (h.tl.position.x + h.tr.position.x) / 2;
        float centreY = (h.tl.position.y + h.bl.position.y) / 2;
        // The fraction runs from the left edge to the right and from the top edge down, so 0 gives
        // x = -100 and y = 50. The glyph's centre cannot lie on an edge, as the glyph itself is
        // inside, so the expectation is clamped inwards and compared loosely.
        float expectedX = -100 + 200 * engine::HorizontalFraction(s.textAnchor);
        float expectedY = 50 - 100 * engine::VerticalFraction(s.textAnchor);
        EXPECT_NEAR(centreX, std::clamp(expectedX, -95.0f, 95.0f), 6) << a;
        EXPECT_NEAR(centreY, std::clamp(expectedY, -40.0f, 40.0f), 9) << a;
    }
    // The pivot moves the frame, not the text.
    auto s = Settings(200, 100);
    s.pivot = {0, 0};
    ASSERT_TRUE(generator.Populate("H", s));
    // With the pivot in the lower left corner the rectangle starts at x 0 instead of -100, and the
    // glyph's left side must lie between 0 and 3.
    EXPECT_NEAR(QuadOf(generator, 0).tl.position.x, 1.5f, 1.5f);
}

TEST_F(TextGeneratorTest, BestFitTakesTheLargestSizeThatFits) {
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    auto s = Settings(200, 60);
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 4;
    s.resizeTextMaxSize = 80;
    ASSERT_TRUE(generator.Populate(text, s));
    int fitted = generator.fontSizeUsed();
    // Strictly between the two limits, so the size came from the fit and not from a bound.
    EXPECT_GT(fitted, 4);
    EXPECT_LT(fitted, 80);
    // The text is plain ASCII, so its byte length equals its character count.
    EXPECT_EQ(generator.vertices().size(), 4 * text.size());  // nothing truncated
    engine::TextGenerator measure;
    auto at = Settings(200, 60);
    // A separate generator wraps the text at the same width with best fit off. The chosen size
    // must fit the height of 60 and the next one must not, which is what makes it the largest.
    at.fontSize = fitted;
    EXPECT_LE(measure.GetPreferredHeight(text, at), 60.01f);
    at.fontSize = fitted + 1;
    EXPECT_GT(measure.GetPreferredHeight(text, at), 60);

    s.generationExtents = {400, 120};
    ASSERT_TRUE(generator.Populate(text, s));
    EXPECT_GT(generator.fontSizeUsed(), fitted);
    s.generationExtents = {1, 1};
    ASSERT_TRUE(generator.Populate(text, s));
    EXPECT_EQ(generator.fontSizeUsed(), 4);  // nothing fits: the smallest
}

TEST_F(TextGeneratorTest, RichTextSetsColourAndSize) {
    auto s = Settings();
    // Differs from the tag's colour in every channel, so a colour taken from the settings cannot
    // pass for one from the markup.
    s.color = engine::Color::FromBytes(10, 20, 30, 255);
    ASSERT_TRUE(generator.Populate("<color=#ff000080>A</color>A<size=40>A</size>", s));
    EXPECT_EQ(QuadOf(generator, 16).tl.color, (engine::Color32{255, 0, 0, 128}));
    EXPECT_EQ(QuadOf(generator, 25).tl.color, (engine::Color32{10, 20, 30, 255}));
    EXPECT_NEAR(QuadOf(generator, 35).height(), 2 * QuadOf(generator, 25).height(), 2);
    EXPECT_NEAR(QuadOf(generator, 35).bl.position.y, QuadOf(generator, 25).bl.position.y, 1);
}

TEST_F(TextGeneratorTest, ScaleFactorRasterisesFinerInTheSameUnits) {
    auto s = Settings();
    ASSERT_TRUE(generator.Populate("W", s));
    Quad one = QuadOf(generator, 0);
    s.scaleFactor = 2;
    ASSERT_TRUE(generator.Populate("W", s));
    Quad two = QuadOf(generator, 0);
    // The quad keeps its size in layout units while the glyph covers about twice the width in the
    // texture.
    EXPECT_NEAR(two.width(), one.width(), 1.0f);
    EXPECT_NEAR(two.tr.uv.x - two.tl.uv.x, 2 * (one.tr.uv.x - one.tl.uv.x), 0.01f);
}

TEST_F(TextGeneratorTest, TextureCoordinatesStayRightWhenTheAtlasGrowsMidLayout) {
    // Blocks of two-byte code points at a large size, until one layout makes the atlas move.
    auto s = Settings(8000, 8000);
    // Large glyphs fill the atlas quickly, so few blocks are needed before it has to move.
    s.fontSize = 150;
    bool moved = false;
    char32_t first = 0;
    // Two bytes encode code points up to 0x7FF, which sets the upper limit. Each block holds 64
    // characters that share a lead byte; the first, 0x100, becomes C4 80.
    for (char32_t block = 0x100; block < 0x800 && !moved; block += 0x40) {
        std::string text;
        for (char32_t c = block; c < block + 0x40; ++c) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
        // A generation that differs after Populate means the atlas changed during that very
        // layout, after some of its quads may already have been given coordinates.
        uint64_t before = s.font->atlasGeneration();
        ASSERT_TRUE(generator.Populate(text, s));
        moved = s.font->atlasGeneration() != before;
        first = block;
    }
    // If no block moved the atlas, the checks below would prove nothing, so the test fails here
    // instead.
    ASSERT_TRUE(moved);
    const engine::Glyph glyph = s.font->GetGlyph(first, 150, engine::FontStyle::Normal);
    engine::Vector2 uvMin, uvMax;
    s.font->GlyphUv(glyph, uvMin, uvMax);
    // Character 0 is the one most exposed to stale coordinates, being first in the text. It must
    // match what the font reports now; its top left corner takes the smaller u and the larger v.
    EXPECT_FLOAT_EQ(QuadOf(generator, 0).tl.uv.x, uvMin.x);
    EXPECT_FLOAT_EQ(QuadOf(generator, 0).tl.uv.y, uvMax.y);
}

TEST_F(TextGeneratorTest, AMegabyteOfAnythingLaysOut) {
    std::string text;
    text.reserve(1 << 20);
    // A fixed seed gives the same text on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    const std::string pieces[] = {"<b>",
                                  "</b>",
                                  "<size=",
                                  "<color=#ff00ff>",
                                  "<quad size=9 />",
                                  "\n",
                                  " ",
                                  "word",
                                  "\xff",
                                  "\xe2\x82\xac",
                                  "<",
                                  ">"};
    while (text.size() < (1 << 20)) {
        // A linear congruential step that relies on unsigned 32-bit wraparound. The piece is
        // picked from the upper bits because the low bits of such a generator repeat after short
        // periods.
        seed = seed * 1103515245 + 12345;
        text += pieces[(seed >> 16) % std::size(pieces)];
    }
    auto s = Settings(300, 200);
    ASSERT_TRUE(generator.Populate(text, s));
    // Only the lines that fit into the height of 200 keep vertices. With overflow allowed below,
    // each character must have its four again, unmatched tags and stray bytes included.
    EXPECT_LT(generator.vertices().size(), 4 * engine::Utf8::Count(text));  // truncated
    EXPECT_GT(generator.vertices().size(), 0u);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    ASSERT_TRUE(generator.Populate(text, s));
    EXPECT_EQ(generator.vertices().size(), 4 * engine::Utf8::Count(text));
}

TEST_F(TextGeneratorTest, PreferredSizesMeasureTheLongestLineAndTheWrappedHeight) {
    auto s = Settings(400, 300);
    float ab = generator.GetPreferredWidth("ab", s);
    float abc = generator.GetPreferredWidth("abc", s);
    EXPECT_GT(abc, ab);
    // The middle line is the longest and alone decides the width.
    EXPECT_FLOAT_EQ(generator.GetPreferredWidth("ab\nabc\na", s), abc);
    float one = generator.GetPreferredHeight("ab", s);
    EXPECT_NEAR(generator.GetPreferredHeight("ab\nab", s), 2 * one, 3);
    // Wide enough for one "ab" but not for both, so the text wraps at the space and must be about
    // as tall as the version with a newline.
    s.generationExtents.x = ab + 1;
    EXPECT_NEAR(generator.GetPreferredHeight("ab ab", s), 2 * one, 3);
}

}  // namespace
