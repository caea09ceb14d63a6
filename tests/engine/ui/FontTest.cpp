/*
 * Checks the font asset against the real default font file: glyph bitmaps and metrics, synthesised
 * styles, size limits, atlas notices and decoding from bytes. Most tests get the font from
 * Font::Default(), which hands out a shared object, so its atlas may already hold glyphs or an
 * unreported growth from an earlier test. They therefore compare glyphs with each other or with a
 * state taken just before, not with fixed atlas positions. The last test instead decodes bytes
 * under a made-up path, to check naming and error texts.
 */
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/asset/AssetDecoder.h"
#include "engine/asset/Texture2D.h"

namespace {

using engine::Font;
using engine::FontStyle;

// Lets a test decode bytes from memory as if they had been read from the given path. The
// constructor registers the font kinds, which has to happen before Decode.
class FontFile : public engine::AssetContext {
  public:
    explicit FontFile(std::string path) : AssetContext(std::move(path)) {
        Font::RegisterAssetKinds();
    }
    // Resolves every reference to null, so a decode depends on nothing but its own bytes.
    engine::AssetPtr Reference(std::string_view, const engine::AssetType&) override {
        return nullptr;
    }
    // Copies the content because the decoder takes its buffer over. Empty content gives an empty
    // buffer, which one of the cases below relies on.
    engine::AssetPtr Decode(std::string_view content) {
        const auto* begin = reinterpret_cast<const std::byte*>(content.data());
        std::vector<std::byte> bytes(begin, begin + content.size());
        return engine::AssetDecoder::Decode(std::move(bytes), *this);
    }
};

// Records the failure but still returns null, as ASSERT macros cannot be used in a function that
// returns a value. Callers must check the result before using it.
std::shared_ptr<Font> DefaultFont() {
    auto font = Font::Default();
    if (!font) ADD_FAILURE() << "no default font at " << Font::kDefaultPath;
    return font;
}

TEST(Font, TheDefaultFontRasterisesGlyphsIntoItsAtlas) {
    auto font = DefaultFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->familyName(), "DejaVu Sans");
    EXPECT_EQ(font->Type().fullName, "Engine.Font");
    EXPECT_EQ(Font::Default(), font);  // loaded once
    EXPECT_TRUE(font->HasCharacter(U'A'));

    const engine::Glyph a = font->GetGlyph(U'A', 32, FontStyle::Normal);
    EXPECT_NE(a.index, 0u);
    EXPECT_GT(a.advance, 15.0f);
    EXPECT_GT(a.width, 15);
    EXPECT_NEAR(a.top, 23.0f, 2.0f);  // about the cap height at 32 pixels
    // The bitmap is in the atlas: its covered pixels are white with coverage as alpha.
    engine::Vector2 uvMin, uvMax;
    font->GlyphUv(a, uvMin, uvMax);
    auto page = font->texture();
    float covered = 0;
    for (int x = a.place.x; x < a.place.x + a.width; ++x) {
        // Places count rows from the top, GetPixel from the bottom. On a page 512 high, a glyph at
        // y = 1 with height 23 ends in row 23 from the top, which is 512 - 1 - 23 = 488.
        engine::Color c = page->GetPixel(x, page->height() - 1 - (a.place.y + a.height - 1));
        covered += c.a;
        EXPECT_EQ(c.r, 1.0f);
    }
    EXPECT_GT(covered, 1.0f);  // the bottom row holds the legs of the A
    EXPECT_LT(uvMin.x, uvMax.x);
    EXPECT_LT(uvMin.y, uvMax.y);

    // A space has nothing to draw but still moves the pen.
    const engine::Glyph space = font->GetGlyph(U' ', 32, FontStyle::Normal);
    EXPECT_EQ(space.width, 0);
    EXPECT_GT(space.advance, 5.0f);

    auto metrics = font->LineMetrics(32);
    EXPECT_GT(metrics.ascender, 25.0f);
    EXPECT_LT(metrics.descender, -5.0f);
    EXPECT_GT(metrics.lineHeight, 32.0f);
}

TEST(Font, SynthesisesBoldAndItalicAndDrawsTheMissingGlyphBox) {
    auto font = DefaultFont();
    ASSERT_TRUE(font);
    const engine::Glyph normal = font->GetGlyph(U'l', 40, FontStyle::Normal);
    const engine::Glyph bold = font->GetGlyph(U'l', 40, FontStyle::Bold);
    const engine::Glyph italic = font->GetGlyph(U'l', 40, FontStyle::Italic);
    EXPECT_GT(bold.width, normal.width);
    EXPECT_GT(bold.advance, normal.advance);
    EXPECT_GT(italic.width, normal.width + 4);  // slanted: the top leans right
    EXPECT_EQ(italic.advance, normal.advance);

    const char32_t absent = 0xF0000;  // private use: no font of ours has it
    EXPECT_FALSE(font->HasCharacter(absent));
    const engine::Glyph box = font->GetGlyph(absent, 40, FontStyle::Normal);
    // Index 0 is the font's glyph for missing characters. It has a size and an advance, so unknown
    // characters stay visible and take up room.
    EXPECT_EQ(box.index, 0u);
    EXPECT_GT(box.width, 10);
    EXPECT_GT(box.height, 10);
    EXPECT_GT(box.advance, 0.0f);
}

TEST(Font, ClampsSizesToTheLargestItRasterises) {
    auto font = DefaultFont();
    ASSERT_TRUE(font);
    const engine::Glyph huge = font->GetGlyph(U'W', 100000, FontStyle::Normal);
    const engine::Glyph largest = font->GetGlyph(U'W', Font::kMaxPixelSize, FontStyle::Normal);
    EXPECT_EQ(huge.width, largest.width);
    // The same place, not just the same width: both requests end up at one glyph in the atlas.
    EXPECT_EQ(huge.place.x, largest.place.x);
    EXPECT_EQ(font->GetGlyph(U'W', -5, FontStyle::Normal).width,
              font->GetGlyph(U'W', 1, FontStyle::Normal).width);
}

TEST(Font, TellsListenersOnceWhenTheAtlasGrew) {
    auto font = DefaultFont();
    ASSERT_TRUE(font);
    int calls = 0;
    int handle = font->AddAtlasRebuiltListener([&] { ++calls; });
    // Uses up a growth that an earlier test may have left unreported, so that the count starts
    // clean.
    font->NotifyAtlasRebuilt();
    calls = 0;
    uint64_t before = font->atlasGeneration();
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        font->GetGlyph(c, 200, FontStyle::BoldAndItalic);
    EXPECT_GT(font->atlasGeneration(), before);
    // Growing alone calls nobody; it is reported here. The second call finds nothing new, so one
    // call is counted however often the atlas grew.
    font->NotifyAtlasRebuilt();
    font->NotifyAtlasRebuilt();
    EXPECT_EQ(calls, 1);
    // The listener refers to a local variable and the font can outlive this test, so it has to be
    // removed before the test returns.
    font->RemoveAtlasRebuiltListener(handle);
    for (char32_t c = U'a'; c <= U'z'; ++c)
        font->GetGlyph(c, 300, FontStyle::Normal);
    font->NotifyAtlasRebuilt();
    EXPECT_EQ(calls, 1);
}

TEST(Font, IsAnAssetKindAndBadBytesNameTheFileAndTheReason) {
    FontFile good("fonts/ui.ttf");
    std::ifstream in(std::string(Font::kDefaultPath), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    auto asset = good.Decode(bytes);
    auto font = engine::AssetCast<Font>(asset);
    ASSERT_TRUE(font);
    // The name is the path without its folder and extension.
    EXPECT_EQ(font->name(), "ui");
    EXPECT_TRUE(font->HasCharacter(U'z'));

    struct Case {
        const char* path;
        std::string content;
    };
    // Bytes that are no font, no bytes at all, and a real font cut off after 64 bytes.
    const Case cases[] = {
        {"fonts/junk.ttf", "not a font at all, just some text"},
        {"fonts/empty.otf", ""},
        {"fonts/cut.ttf", bytes.substr(0, 64)},
    };
    for (const Case& c : cases) {
        FontFile bad(c.path);
        try {
            bad.Decode(c.content);
            ADD_FAILURE() << c.path << " decoded";
        } catch (const std::runtime_error& e) {
            // "font <path>: <FreeType's reason>", the reason in words.
            std::string what = e.what();
            std::string prefix = "font " + std::string(c.path) + ": ";
            // rfind from position 0 matches only at the start, so this checks the prefix. The next
            // two checks ask for a reason after it, and one that is more than a bare error label.
            EXPECT_EQ(what.rfind(prefix, 0), 0u) << what;
            EXPECT_GT(what.size(), prefix.size() + 5) << what;
            EXPECT_EQ(what.find("FreeType error"), std::string::npos) << what;
        }
    }
}

}  // namespace
