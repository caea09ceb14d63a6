/*
 * Checks the quads a sprite renderer puts into a draw list: their corners, texture coordinates,
 * tint and sorting, with no pixels drawn. A test makes a renderer, sets it up, collects from it
 * alone and compares the result, mostly as cells. The last test goes through the culling path
 * instead, with a view volume made from the fixture's camera.
 */
#include <memory>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ViewVolume.h"

namespace {

using engine::Rect;
using engine::Sprite;
using engine::SpriteDrawMode;
using engine::SpriteRenderer;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using render_test::Cell;

class SpriteRendererTest : public render_test::RenderFixture {
  protected:
    // Each call adds another object to the scene, so in a loop the earlier sprites are still
    // there; the tests collect from the returned renderer only. A null sprite is allowed.
    SpriteRenderer* Make(std::shared_ptr<Sprite> sprite) {
        auto* renderer = engine::GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        return renderer;
    }

    // The right half of a 64 x 32 texture, 16 pixels a unit: 2 x 2 units.
    std::shared_ptr<Sprite> RightHalf(Vector2 pivot) {
        // Pixels 32 to 64 of 64 give u from 0.5 to 1. With half the texture, a flip that mirrored
        // u over the whole texture would give 0.5 to 0 and be caught.
        return std::make_shared<Sprite>(texture_, Rect(32, 0, 32, 32), pivot, 16.0f);
    }

    std::shared_ptr<Texture2D> texture_ = std::make_shared<Texture2D>(64, 32);
};

TEST_F(SpriteRendererTest, ASimpleSpriteIsOneQuadAboutItsPivotMirroredByFlips) {
    struct Case {
        const char* name;
        Vector2 pivot;
        bool flipX, flipY;
        // Left, right, bottom and top, then u at the left and right, and v at the bottom and top.
        // A flipped cell still has its positions from low to high; its texture coordinates are
        // swapped instead, so u 0.5 to 1 becomes 1 to 0.5.
        Cell expected;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, false, false, {-1, 1, -1, 1, 0.5f, 1, 0, 1}},
        {"flipX", {0.5f, 0.5f}, true, false, {-1, 1, -1, 1, 1, 0.5f, 0, 1}},
        {"flipY", {0.5f, 0.5f}, false, true, {-1, 1, -1, 1, 0.5f, 1, 1, 0}},
        {"both", {0.5f, 0.5f}, true, true, {-1, 1, -1, 1, 1, 0.5f, 1, 0}},
        {"pivot at the bottom-left", {0, 0}, false, false, {0, 2, 0, 2, 0.5f, 1, 0, 1}},
        // Mirrored about the pivot: the picture moves to the pivot's other side.
        {"flipX about a corner pivot", {0, 0}, true, false, {-2, 0, 0, 2, 1, 0.5f, 0, 1}},
        {"flipY about a corner pivot", {0, 0}, false, true, {0, 2, -2, 0, 0.5f, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* renderer = Make(RightHalf(c.pivot));
        renderer->SetFlipX(c.flipX);
        renderer->SetFlipY(c.flipY);
        std::vector<Cell> cells = render_test::Cells(Collected(*renderer));
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_EQ(cells[0], c.expected);
    }
}

TEST_F(SpriteRendererTest, NineSliceKeepsTheBorderAndStretchesTheMiddle) {
    // 16 x 16 pixels, 1 a unit; border left 4, bottom 2, right 4, top 6.
    auto texture = std::make_shared<Texture2D>(16, 16);
    // The borders cut u at 4/16 = 0.25 and 12/16 = 0.75, and v at 2/16 = 0.125 and 10/16 = 0.625.
    // Those cuts hold at every size; only the positions change.
    auto sprite = std::make_shared<Sprite>(texture, Rect(0, 0, 16, 16), Vector2(0, 0), 1.0f,
                                           Vector4(4, 2, 4, 6));
    struct Case {
        const char* name;
        Vector2 size;
        bool flipX;
        std::vector<Cell> expected;  // rows from the bottom, each from the left
    };
    // At 40 x 20 the middle is 40 - 4 - 4 = 32 wide and 20 - 2 - 6 = 12 tall. At a width of 6 the
    // two 4-wide borders shrink to 3 each but still show their whole quarter of the texture.
    // Flipped about the pivot at x = 0, the panel spans -40 to 0 and its leftmost column shows the
    // right border.
    const Case cases[] = {
        {"stretched",
         {40, 20},
         false,
         {{0, 4, 0, 2, 0, 0.25f, 0, 0.125f},
          {4, 36, 0, 2, 0.25f, 0.75f, 0, 0.125f},
          {36, 40, 0, 2, 0.75f, 1, 0, 0.125f},
          {0, 4, 2, 14, 0, 0.25f, 0.125f, 0.625f},
          {4, 36, 2, 14, 0.25f, 0.75f, 0.125f, 0.625f},
          {36, 40, 2, 14, 0.75f, 1, 0.125f, 0.625f},
          {0, 4, 14, 20, 0, 0.25f, 0.625f, 1},
          {4, 36, 14, 20, 0.25f, 0.75f, 0.625f, 1},
          {36, 40, 14, 20, 0.75f, 1, 0.625f, 1}}},
        // Narrower than its borders: they share the width and the middle column goes; as tall
        // as its borders: the middle row goes.
        {"narrower than the border",
         {6, 8},
         false,
         {{0, 3, 0, 2, 0, 0.25f, 0, 0.125f},
          {3, 6, 0, 2, 0.75f, 1, 0, 0.125f},
          {0, 3, 2, 8, 0, 0.25f, 0.625f, 1},
          {3, 6, 2, 8, 0.75f, 1, 0.625f, 1}}},
        {"flipX",
         {40, 20},
         true,
         {{-40, -36, 0, 2, 1, 0.75f, 0, 0.125f},
          {-36, -4, 0, 2, 0.75f, 0.25f, 0, 0.125f},
          {-4, 0, 0, 2, 0.25f, 0, 0, 0.125f},
          {-40, -36, 2, 14, 1, 0.75f, 0.125f, 0.625f},
          {-36, -4, 2, 14, 0.75f, 0.25f, 0.125f, 0.625f},
          {-4, 0, 2, 14, 0.25f, 0, 0.125f, 0.625f},
          {-40, -36, 14, 20, 1, 0.75f, 0.625f, 1},
          {-36, -4, 14, 20, 0.75f, 0.25f, 0.625f, 1},
          {-4, 0, 14, 20, 0.25f, 0, 0.625f, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* renderer = Make(sprite);
        renderer->SetDrawMode(SpriteDrawMode::Sliced);
        renderer->SetSize(c.size);
        renderer->SetFlipX(c.flipX);
        EXPECT_EQ(render_test::Cells(Collected(*renderer)), c.expected);
    }
}

TEST_F(SpriteRendererTest, QuadsAreInWorldSpaceWithTheTintAndTheSortingOfTheRenderer) {
    SpriteRenderer* renderer = Make(RightHalf({0.5f, 0.5f}));
    engine::Transform* t = renderer->transform();
    t->SetPosition({10, 0, 5});
    // Unequal scales show the order of the steps: turning before scaling would put the first
    // corner at (12, -3) instead of (13, -2).
    t->SetLocalScale({2, 3, 1});
    t->SetLocalEulerAngles({0, 0, 90});  // x turns to y
    renderer->SetColor({1, 0.5f, 0, 0.25f});
    renderer->SetSortingOrder(7);

    engine::DrawList list = Collected(*renderer);
    ASSERT_EQ(list.items().size(), 1u);
    const engine::DrawItem& item = list.items()[0];
    EXPECT_EQ(item.renderer, renderer);
    EXPECT_EQ(item.texture, texture_);
    EXPECT_EQ(item.sortingOrder, 7);
    // Two triangles that share the four vertices checked below.
    EXPECT_EQ(item.indexCount, 6u);
    EXPECT_EQ(item.center, Vector3(10, 0, 5));

    auto v = list.vertices();
    ASSERT_EQ(v.size(), 4u);
    // The bottom-left corner (-1, -1) scaled to (-2, -3), then turned: (3, -2).
    EXPECT_EQ(v[0].position, Vector3(13, -2, 5));
    // The opposite corner: (1, 1) is scaled to (2, 3), turned to (-3, 2) and moved by (10, 0).
    EXPECT_EQ(v[2].position, Vector3(7, 2, 5));
    EXPECT_EQ(v[0].r, 255);
    // Channels round to the nearest: 0.5 x 255 = 127.5 gives 128, and 0.25 x 255 = 63.75 gives 64.
    EXPECT_EQ(v[0].g, 128);
    EXPECT_EQ(v[0].b, 0);
    EXPECT_EQ(v[0].a, 64);

    engine::Bounds box = renderer->bounds();
    EXPECT_EQ(box.center, Vector3(10, 0, 5));
    // The box follows the turn: half sizes of 2 x 3 become 3 x 2, and a flat sprite has no depth.
    EXPECT_EQ(box.extents, Vector3(3, 2, 0));
}

TEST_F(SpriteRendererTest, WithoutASpriteNothingIsDrawnAndSimpleSizeFollowsTheSprite) {
    SpriteRenderer* renderer = Make(nullptr);
    renderer->transform()->SetPosition({1, 2, 3});
    EXPECT_TRUE(Collected(*renderer).items().empty());
    // With no sprite the bounds shrink to a point at the object's position.
    EXPECT_EQ(renderer->bounds().center, Vector3(1, 2, 3));
    EXPECT_EQ(renderer->bounds().extents, Vector3::zero());

    renderer->SetSprite(RightHalf({0.5f, 0.5f}));
    EXPECT_EQ(renderer->size(), Vector2(2, 2));
    renderer->SetDrawMode(SpriteDrawMode::Sliced);
    renderer->SetSprite(std::make_shared<Sprite>(texture_, Rect(0, 0, 64, 32)));
    // The new sprite's rect is twice as wide as it is tall, so a square size can only be the one
    // kept from before.
    EXPECT_EQ(renderer->size(), Vector2(2, 2));  // kept in Sliced mode
}

// The render phase culls a sprite by the quads it builds for the part.
TEST_F(SpriteRendererTest, OnlyASpriteReachingIntoTheViewIsCollectedInIt) {
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 eulers;
        bool collected;
    };
    // The camera sees x within 5 * aspect, y within 5, z from -9.7 to 990; the sprite is 2 x 2.
    float edge = 5.0f * camera_->aspect();
    // The sprite reaches 1 unit each way. At edge + 0.5 its left side is still inside the view, at
    // edge + 1.5 it is not. At a height of 6.2 an upright sprite ends at 5.2, above the view, but
    // turned by 45 degrees its corner reaches down about 1.41, to 4.79.
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, {}, true},
        {"across the right edge", {edge + 0.5f, 0, 0}, {}, true},
        {"past the right edge", {edge + 1.5f, 0, 0}, {}, false},
        {"above the top", {0, 6.5f, 0}, {}, false},
        {"turned to reach over the top", {0, 6.2f, 0}, {0, 0, 45}, true},
        {"behind the camera", {0, 0, -20}, {}, false},
    };
    // Made once from the camera's matrix; the camera does not move during the loop, so it serves
    // all the cases.
    engine::ViewVolume view(camera_->viewProjectionMatrix());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* renderer = Make(RightHalf({0.5f, 0.5f}));
        renderer->transform()->SetPosition(c.position);
        renderer->transform()->SetLocalEulerAngles(c.eulers);
        // A new list for each case, so the count is this sprite's alone.
        engine::DrawList list;
        renderer->CollectInView(list, *camera_, view);
        EXPECT_EQ(list.items().size(), c.collected ? 1u : 0u);
        if (c.collected) {
            // A sprite partly in view is collected whole: culling drops quads but does not clip
            // them at the edge.
            EXPECT_EQ(list.vertices().size(), Collected(*renderer).vertices().size());
        }
    }
}

}  // namespace
