#include "engine/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/asset/Texture2D.h"

namespace {

using engine::GlyphAtlas;

// A block whose only covered pixel is its top-left one.
std::vector<uint8_t> Corner(int width, int height) {
    std::vector<uint8_t> block(static_cast<size_t>(width) * height, 0);
    block[0] = 200;
    return block;
}

// The alpha of an atlas pixel counted from the top, as places are.
float AlphaAt(GlyphAtlas& atlas, GlyphAtlas::Place place) {
    return atlas.texture()->GetPixel(place.x, atlas.height() - 1 - place.y).a;
}

TEST(GlyphAtlas, GrowsKeepingPlacedGlyphsThenStartsOverAtTheLargestPage) {
    GlyphAtlas atlas;
    const int side = 500;
    auto block = Corner(side, side);
    GlyphAtlas::Place first;
    ASSERT_TRUE(atlas.Add(side, side, block, first));
    EXPECT_EQ(atlas.width(), 512);  // one doubling for a 502-pixel padded block
    EXPECT_EQ(atlas.generation(), 1u);
    EXPECT_EQ(first.x, GlyphAtlas::kPadding);
    EXPECT_EQ(first.y, GlyphAtlas::kPadding);

    GlyphAtlas::Place place;
    int added = 1;
    while (atlas.resets() == 0) {
        ASSERT_TRUE(atlas.Add(side, side, block, place));
        ++added;
        // Growing keeps the first block's pixels where they were.
        if (atlas.resets() == 0) {
            EXPECT_NEAR(AlphaAt(atlas, first), 200 / 255.0f, 0.01f);
        }
    }
    EXPECT_EQ(atlas.width(), GlyphAtlas::kMaxSize);
    EXPECT_EQ(added, 8 * 8 + 1);  // a 4096 page holds 8 x 8 such blocks
    // Started over: the block that did not fit is the first of the new page.
    EXPECT_EQ(place.x, GlyphAtlas::kPadding);
    EXPECT_EQ(place.y, GlyphAtlas::kPadding);
    EXPECT_NEAR(AlphaAt(atlas, place), 200 / 255.0f, 0.01f);
}

TEST(GlyphAtlas, RefusesABlockLargerThanTheLargestPage) {
    GlyphAtlas atlas;
    GlyphAtlas::Place place;
    std::vector<uint8_t> block(static_cast<size_t>(GlyphAtlas::kMaxSize) * 2, 0);
    EXPECT_FALSE(atlas.Add(GlyphAtlas::kMaxSize, 2, block, place));
    EXPECT_EQ(atlas.generation(), 0u);
}

}  // namespace
