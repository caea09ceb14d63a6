// Sprites and lines rendered headless: pixels where the picture is known, then the reference
// pictures under tests/fixtures/render.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

#include "RenderScene.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/RenderHarness.h"

namespace {

using engine::Color;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Texture2D;
using render_test::PixelCamera;
using support::Pixel;
using support::PixelNear;

constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// A texture from `rows` of colours, the top row first, sampled by the nearest pixel.
std::shared_ptr<Texture2D> Picture(std::initializer_list<std::initializer_list<Pixel>> rows) {
    std::vector<std::byte> rgba;
    int width = 0;
    for (const auto& row : rows) {
        width = static_cast<int>(row.size());
        for (const Pixel& p : row) {
            for (int channel : p)
                rgba.push_back(static_cast<std::byte>(channel));
        }
    }
    auto texture =
        std::make_shared<Texture2D>(width, static_cast<int>(rows.size()), std::move(rgba));
    texture->SetFilterMode(engine::FilterMode::Point);
    return texture;
}

SpriteRenderer* SpriteAt(std::shared_ptr<Sprite> sprite, float x, float y) {
    auto* object = engine::GameObject::Create("sprite");
    object->transform()->SetPosition({x, y, 0});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    return renderer;
}

class SpriteImage : public ::testing::Test {
  protected:
    engine::Engine engine_;
};

TEST_F(SpriteImage, SpritesAreUprightAndFlipsMirrorThemInOneBatch) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64, Color::black());
    auto texture = Picture({{kRed, kGreen}, {kBlue, kWhite}});
    // 2 pixels over 24 units.
    auto sprite = std::make_shared<Sprite>(texture, engine::Rect(0, 0, 2, 2),
                                           engine::Vector2(0.5f, 0.5f), 2.0f / 24.0f);
    SpriteAt(sprite, -16, 0);
    SpriteRenderer* mirrored = SpriteAt(sprite, 16, 0);
    mirrored->SetFlipX(true);
    mirrored->SetFlipY(true);

    support::Image frame = harness.Frame();
    // The left one spans pixels 4..28 across and 20..44 down.
    EXPECT_EQ(frame.At(10, 26), kRed);
    EXPECT_EQ(frame.At(22, 26), kGreen);
    EXPECT_EQ(frame.At(10, 38), kBlue);
    EXPECT_EQ(frame.At(22, 38), kWhite);
    // The right one, 36..60 across, turned about both axes.
    EXPECT_EQ(frame.At(42, 26), kWhite);
    EXPECT_EQ(frame.At(54, 26), kBlue);
    EXPECT_EQ(frame.At(42, 38), kGreen);
    EXPECT_EQ(frame.At(54, 38), kRed);
    EXPECT_EQ(frame.At(32, 32), (Pixel{0, 0, 0, 255}));  // the background between them
    EXPECT_EQ(harness.render().stats().drawCalls, 1);
    EXPECT_TRUE(support::MatchesReference(frame, "sprites_flipped"));
}

// Bilinear sampling at the edges of a full-screen sprite: a PNG clamps, so a corner keeps its
// own colour instead of mixing in the opposite edge.
TEST_F(SpriteImage, AWholePngSpriteDoesNotBleedFromTheOppositeEdge) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    auto png = Picture({{kRed, kGreen}, {kBlue, kWhite}})->EncodeToPNG();
    auto texture = Texture2D::FromPng(png);
    ASSERT_EQ(texture->filterMode(), engine::FilterMode::Bilinear);
    SpriteAt(std::make_shared<Sprite>(texture, engine::Rect{0, 0, 2, 2},
                                      engine::Vector2{0.5f, 0.5f}, 1.0f / 32.0f),
             0, 0);

    support::Image frame = harness.Frame();
    EXPECT_TRUE(PixelNear(frame.At(0, 0), kRed, 2));
    EXPECT_TRUE(PixelNear(frame.At(63, 0), kGreen, 2));
    EXPECT_TRUE(PixelNear(frame.At(0, 63), kBlue, 2));
    EXPECT_TRUE(PixelNear(frame.At(63, 63), kWhite, 2));
}

TEST_F(SpriteImage, NineSliceKeepsTheBorderWidthWhileTheMiddleStretches) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64, Color::black());
    // A red frame one pixel wide around green, 8 units a pixel: the border is 8 units.
    auto texture = Picture({{kRed, kRed, kRed, kRed},
                            {kRed, kGreen, kGreen, kRed},
                            {kRed, kGreen, kGreen, kRed},
                            {kRed, kRed, kRed, kRed}});
    auto sprite =
        std::make_shared<Sprite>(texture, engine::Rect(0, 0, 4, 4), engine::Vector2(0.5f, 0.5f),
                                 1.0f / 8.0f, engine::Vector4(1, 1, 1, 1));
    SpriteRenderer* panel = SpriteAt(sprite, 0, 0);
    panel->SetDrawMode(engine::SpriteDrawMode::Sliced);
    panel->SetSize({48, 32});
    panel->SetColor({1, 1, 1, 0.5f});

    support::Image frame = harness.Frame();
    // 8..56 across, 16..48 down; the border 8 pixels everywhere, the middle green; half
    // transparent over opaque black (alpha blends as colour does: 0.5 x 0.5 + 0.5 x 1).
    const Pixel red{128, 0, 0, 191}, green{0, 128, 0, 191};
    EXPECT_TRUE(PixelNear(frame.At(12, 32), red, 2));
    EXPECT_TRUE(PixelNear(frame.At(52, 32), red, 2));
    EXPECT_TRUE(PixelNear(frame.At(32, 20), red, 2));
    EXPECT_TRUE(PixelNear(frame.At(32, 44), red, 2));
    EXPECT_TRUE(PixelNear(frame.At(17, 25), green, 2));
    EXPECT_TRUE(PixelNear(frame.At(46, 38), green, 2));
    EXPECT_TRUE(PixelNear(frame.At(4, 32), {0, 0, 0, 255}, 0));
    EXPECT_TRUE(support::MatchesReference(frame, "nine_slice"));
}

TEST_F(SpriteImage, ALineWidensAndChangesColourFromStartToEnd) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    auto* line = engine::GameObject::Create("beam")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-24, 0, 0});
    line->SetPosition(1, {24, 0, 0});
    line->startWidth = 4;
    line->endWidth = 12;
    line->startColor = Color::red();
    line->endColor = Color::green();

    support::Image frame = harness.Frame();
    // Pixel x runs 8..56 along it, the middle row at 32 down.
    EXPECT_TRUE(PixelNear(frame.At(9, 32), kRed, 16));
    EXPECT_TRUE(PixelNear(frame.At(55, 32), kGreen, 16));
    EXPECT_TRUE(PixelNear(frame.At(32, 32), {128, 128, 0, 255}, 8));
    EXPECT_EQ(frame.At(9, 36), kBlue);                     // 2 wide each side at the start
    EXPECT_TRUE(PixelNear(frame.At(55, 36), kGreen, 16));  // 6 wide each side at the end
    EXPECT_EQ(frame.At(55, 40), kBlue);
    EXPECT_EQ(frame.At(4, 32), kBlue);  // before the start
    EXPECT_TRUE(support::MatchesReference(frame, "line"));
}

}  // namespace
