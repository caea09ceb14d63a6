/*
 * Checks sprite atlases loaded from an archive, and textures and sprites made directly in memory.
 * The atlas tests load through the fixture's archive and compare the atlas, its texture and its
 * sprites, or the errors logged when a load fails. The texture tests mostly start from Numbered,
 * whose colours encode pixel coordinates, so a misplaced read or write shows in the colour. They
 * cover row order, wrap modes, PNG encoding and the sizes that constructors refuse.
 */
#include <array>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "AssetTestSupport.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/SpriteAtlas.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"

namespace {

using engine::AssetCast;
using engine::Color;
using engine::Rect;
using engine::Sprite;
using engine::Texture2D;
using engine::TextureFormat;
using engine::TextureWrapMode;

class SpriteAtlasTest : public asset_test::AssetFixture {
  protected:
    void SetUp() override {
        // The base fixture is set up first because the archive is opened from its archivePath_. A
        // failed assertion here keeps the test body from running with a null archive.
        AssetFixture::SetUp();
        archive_ = engine::AssetArchive::LoadFromFile(archivePath_);
        ASSERT_TRUE(archive_);
    }

    engine::AssetPtr Load(const std::string& path) { return archive_->LoadAsset(Member(path)); }

    engine::AssetArchive::Ptr archive_;
};

TEST_F(SpriteAtlasTest, AnAtlasNamesItsSpritesOfTheSharedTexture) {
    auto atlas = AssetCast<engine::SpriteAtlas>(Load("sprites/icons.asset"));
    ASSERT_TRUE(atlas);
    auto texture = AssetCast<Texture2D>(Load("sprites/icons.png"));
    EXPECT_EQ(atlas->texture(), texture);
    // Casting the atlas to a texture yields the same object that loading the PNG yields, not a
    // second copy of its pixels.
    EXPECT_EQ(AssetCast<Texture2D>(atlas), texture);
    ASSERT_EQ(atlas->sprites().size(), 2u);

    auto coin = atlas->GetSprite("coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(AssetCast<Sprite>(atlas), coin);  // a typed load gets the first
    EXPECT_EQ(coin->name(), "coin");
    EXPECT_EQ(coin->pivot(), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(coin->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(coin->border(), engine::Vector4::zero());

    auto panel = atlas->GetSprite("panel");
    ASSERT_TRUE(panel);
    // On a 32 x 16 texture this rect starts at u = 16 / 32 = 0.5 and covers half the width and the
    // full height. At 16 pixels per unit its 16 x 16 pixels measure 1 x 1 unit.
    EXPECT_EQ(panel->rect(), Rect(16, 0, 16, 16));
    EXPECT_EQ(panel->uvRect(), Rect(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(panel->pivot(), engine::Vector2(0, 1));
    EXPECT_EQ(panel->pixelsPerUnit(), 16.0f);
    EXPECT_EQ(panel->border(), engine::Vector4(4, 3, 2, 1));
    EXPECT_EQ(panel->size(), engine::Vector2(1, 1));
    EXPECT_FALSE(atlas->GetSprite("absent"));

    // A whole PNG is still one sprite named after its file.
    EXPECT_EQ(AssetCast<Sprite>(texture)->name(), "icons");
}

// A failed load returns a null pointer and logs an error holding the asset's path and the
// fragments listed. The rect of 'wide' runs from x = 8 to 40, past the texture's 32 pixels.
TEST_F(SpriteAtlasTest, ABadAtlasFailsItsLoadWithTheReason) {
    struct Case {
        const char* path;
        std::vector<const char*> named;
    };
    const Case cases[] = {
        {"bad/outside.asset", {"'wide'", "(8, 0, 32, 16)", "texture 'icons' (32 x 16)"}},
        {"bad/twice.asset", {"two sprites are named 'coin'"}},
        {"bad/notexture.asset", {"no texture"}},
        {"bad/border.asset", {"'thin'", "border"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        EXPECT_FALSE(Load(c.path));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.path));
        for (const char* fragment : c.named)
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, fragment)) << fragment;
    }
}

// A 2 x 2 texture whose pixel (x, y) has red x and green y, so a read shows where it landed.
std::unique_ptr<Texture2D> Numbered(TextureFormat format = TextureFormat::RGBA32) {
    // An empty pixel vector is accepted and stands for no initial data. A nonempty one of the
    // wrong size is refused, as the size test below shows.
    auto texture = std::make_unique<Texture2D>(2, 2, std::vector<std::byte>{}, format);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, Color(static_cast<float>(x), static_cast<float>(y), 0, 0.4f));
    }
    return texture;
}

TEST(Texture2DTest, PixelsCountFromTheBottomLeftOverRowsStoredFromTheTop) {
    auto texture = Numbered();
    // Pixel (1, 0) is the last pixel of the last stored row.
    std::span<const std::byte> bytes = texture->pixels();
    // The top row, y = 1, fills bytes 0 to 7 and the bottom row bytes 8 to 15, so pixel (1, 0)
    // starts at byte 12. Byte 15 is its alpha: 0.4 * 255 = 102.
    EXPECT_EQ(std::to_integer<int>(bytes[12]), 255);
    EXPECT_EQ(std::to_integer<int>(bytes[13]), 0);
    EXPECT_EQ(std::to_integer<int>(bytes[15]), 102);

    std::vector<Color> all = texture->GetPixels();
    ASSERT_EQ(all.size(), 4u);
    // Index is y * width + x, so entry 1 is pixel (1, 0) and entry 2 is pixel (0, 1).
    EXPECT_EQ(all[1], Color(1, 0, 0, 0.4f));  // rows from the bottom
    EXPECT_EQ(all[2], Color(0, 1, 0, 0.4f));

    Texture2D copy(2, 2);
    copy.SetPixels(all);
    EXPECT_EQ(copy.GetPixels(), all);
    std::vector<Color> three(3);
    // The count must match the texture: three colours for four pixels are refused before anything
    // is written, as the comparison below confirms.
    EXPECT_THROW(copy.SetPixels(three), std::invalid_argument);
    copy.SetPixel(2, 0, Color::white());  // outside: nothing
    EXPECT_EQ(copy.GetPixels(), all);

    // Only Apply hands changed pixels to the GPU.
    uint64_t revision = copy.revision();
    copy.SetPixel(0, 0, Color::red());
    EXPECT_EQ(copy.revision(), revision);
    copy.Apply();
    EXPECT_GT(copy.revision(), revision);
}

TEST(Texture2DTest, ReadsOutsideTheTextureFollowTheWrapMode) {
    struct Case {
        TextureWrapMode mode;
        std::array<int, 6> xs;  // where x = -3, -2, -1, 2, 3, 4 land
    };
    // With width 2, Mirror repeats the pattern 0, 1, 1, 0 every four pixels: x = -3 is position 1
    // of it and reads 1, while x = 3 is position 3 and reads 0. MirrorOnce reflects once about
    // zero, so -2 reads 1, and clamps beyond that, so -3 also reads 1.
    const Case cases[] = {
        {TextureWrapMode::Repeat, {1, 0, 1, 0, 1, 0}},
        {TextureWrapMode::Clamp, {0, 0, 0, 1, 1, 1}},
        {TextureWrapMode::Mirror, {1, 1, 0, 1, 0, 0}},
        {TextureWrapMode::MirrorOnce, {1, 1, 0, 1, 1, 1}},
    };
    const int at[] = {-3, -2, -1, 2, 3, 4};
    auto texture = Numbered();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        texture->SetWrapMode(c.mode);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(texture->GetPixel(at[i], 0).r, static_cast<float>(c.xs[i])) << at[i];
            // The texture is square, so the same expected values serve for y, read from green.
            EXPECT_EQ(texture->GetPixel(0, at[i]).g, static_cast<float>(c.xs[i])) << at[i];
        }
    }
}

TEST(Texture2DTest, AnRgbTextureHasNoAlphaInItsPixelsOrItsPng) {
    auto rgb = Numbered(TextureFormat::RGB24);
    EXPECT_EQ(rgb->GetPixel(1, 1), Color(1, 1, 0, 1));
    std::vector<std::byte> png = rgb->EncodeToPNG();
    // Offset 25 follows 8 signature bytes, 8 of chunk length and type, 4 each for width and
    // height, and 1 for bit depth.
    ASSERT_GT(png.size(), 25u);
    EXPECT_EQ(std::to_integer<int>(png[25]), 2);  // IHDR colour type: RGB

    auto decoded = Texture2D::FromPng(Numbered()->EncodeToPNG());
    EXPECT_EQ(decoded->GetPixels(), Numbered()->GetPixels());
}

TEST(Texture2DTest, SizesAndSpritesOutOfRangeAreRefused) {
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D(Texture2D::kMaxSize + 1, 1), std::invalid_argument);
    EXPECT_THROW(Texture2D(2, 2, std::vector<std::byte>(3)), std::invalid_argument);

    auto texture = std::make_shared<Texture2D>(8, 4);
    // On an 8 x 4 texture these start left of the edge, end at x = 10, end at y = 5, and have no
    // width.
    const Rect bad[] = {{-1, 0, 4, 4}, {6, 0, 4, 4}, {0, 1, 8, 4}, {0, 0, 0, 4}};
    for (const Rect& r : bad)
        EXPECT_THROW(Sprite(texture, r), std::invalid_argument) << r.x << "," << r.y;
    EXPECT_THROW(Sprite(texture, Rect(0, 0, 8, 4), {0.5f, 0.5f}, 0.0f), std::invalid_argument);
    // Borders may meet but not overlap: 4 + 4 equals the width of 8 and 0 + 4 equals the height of
    // 4.
    EXPECT_NO_THROW(Sprite(texture, Rect(0, 0, 8, 4), {0.5f, 0.5f}, 100.0f, {4, 0, 4, 4}));
}

}  // namespace
