// Image meshes without drawing: what each type builds over the rectangle.
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

namespace {

using engine::Image;
using engine::Vector2;

// Every pixel byte is zero, since these tests read geometry and UVs and nothing samples the
// texture. The sprite spans the whole texture with its pivot in the middle and 100 pixels per
// unit.
std::shared_ptr<engine::Sprite> SpriteOf(int width, int height, engine::Vector4 border = {}) {
    auto texture = std::make_shared<engine::Texture2D>(
        width, height, std::vector<std::byte>(static_cast<size_t>(width * height * 4)));
    return std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, width, height),
                                            Vector2(0.5f, 0.5f), 100.0f, border);
}

// The area of a mesh's triangles and their centroid, weighted by area.
struct Coverage {
    // A plain sum over triangles, so overlapping ones count twice and push the area above the
    // expected share.
    float area = 0;
    Vector2 centroid;
};

Coverage CoverageOf(const engine::CanvasRenderer& renderer) {
    Coverage c;
    auto v = renderer.vertices();
    auto i = renderer.indices();
    // The t + 2 bound keeps an empty index list out of the loop, where size() - 2 would wrap round
    // to a huge unsigned number.
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        Vector2 a(v[i[t]].position), b(v[i[t + 1]].position), d(v[i[t + 2]].position);
        // Half the cross product of two edges. The absolute value makes the winding irrelevant, so
        // clockwise and counter-clockwise fills add up alike.
        float area = std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        c.area += area;
        // A triangle's centroid is the mean of its corners, so (a + b + d) / 3 times its area is
        // its share of the weighted sum.
        c.centroid += (a + b + d) * (area / 3);
    }
    // An empty mesh has no area to divide by, so the centroid is left as it was initialised.
    if (c.area > 0) c.centroid /= c.area;
    return c;
}

class ImageTest : public ::testing::Test {
  protected:
    // The rect transform goes on first and is parented to the canvas before the image is added.
    // Nothing is built yet: callers set up the image and then run a frame before they read the
    // mesh.
    Image* Make(Vector2 size) {
        auto* object = engine::GameObject::Create("image");
        object->AddComponent<engine::RectTransform>()->SetParent(canvas_->transform(), false);
        auto* image = object->AddComponent<Image>();
        image->rectTransform()->SetSizeDelta(size);
        return image;
    }

    // Must stay above canvas_: members are initialised in order of declaration, and the
    // initialiser of canvas_ already creates an object.
    engine::Engine engine_;
    engine::Canvas* canvas_ = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
};

// A 100 x 100 image centred on its pivot: each fill covers its share of the square on the side
// its origin and direction give (the centroid's signs). Radial fills turn like a clock's hand
// about their centre: clockwise from the bottom of a radial 360 reaches the left first.
TEST_F(ImageTest, FillsCoverTheirShareFromTheirOrigin) {
    using M = Image::FillMethod;
    struct Case {
        M method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 side;
    };
    // For radial 360 the origins used here start at the bottom (0), left (1), top (2) and right
    // (3). Origin 3, counter-clockwise, 0.75 sweeps right, top, left, bottom and leaves out the
    // lower right quarter, so the centroid lies up and to the left at about (-8.3, 8.3).
    // Horizontal from origin 0 at 0.25 covers x from -50 to -25, with its centroid at -37.5.
    const std::vector<Case> cases = {
        {M::Horizontal, 0, true, 0.25f, {-1, 0}}, {M::Horizontal, 1, true, 0.25f, {1, 0}},
        {M::Vertical, 1, true, 0.5f, {0, 1}},     {M::Radial360, 0, true, 0.25f, {-1, -1}},
        {M::Radial360, 0, false, 0.25f, {1, -1}}, {M::Radial360, 2, true, 0.25f, {1, 1}},
        {M::Radial360, 1, true, 0.5f, {0, 1}},    {M::Radial360, 3, false, 0.75f, {-1, 1}},
        {M::Radial360, 0, true, 1.0f, {0, 0}},    {M::Radial180, 0, true, 0.5f, {-1, 0}},
        {M::Radial180, 0, false, 0.5f, {1, 0}},   {M::Radial180, 3, true, 0.5f, {0, -1}},
        {M::Radial90, 0, true, 0.5f, {-1, 1}},    {M::Radial90, 0, false, 0.5f, {1, -1}},
        {M::Radial90, 2, true, 0.5f, {1, -1}},    {M::Radial90, 3, true, 0.5f, {-1, -1}},
    };
    for (const Case& c : cases) {
        Image* image = Make({100, 100});
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        // The frame rebuilds the mesh from the settings above. Images of earlier cases stay on the
        // canvas but do not disturb this one, as the coverage is read from its own renderer.
        engine_.RunFrame();
        Coverage got = CoverageOf(*image->canvasRenderer());
        std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                           std::to_string(c.origin) + (c.clockwise ? " cw " : " ccw ") +
                           std::to_string(c.amount);
        EXPECT_NEAR(got.area, 10000 * c.amount, 1) << what;
        // The dead band of half a unit turns rounding noise into 0. The smallest offset expected
        // from the cases is about 8.3 units, far outside it.
        auto sign = [](float v) { return v > 0.5f ? 1.0f : v < -0.5f ? -1.0f : 0.0f; };
        EXPECT_EQ(sign(got.centroid.x), c.side.x) << what << " centroid x " << got.centroid.x;
        EXPECT_EQ(sign(got.centroid.y), c.side.y) << what << " centroid y " << got.centroid.y;
    }
}

TEST_F(ImageTest, EmptyFillDrawsNothing) {
    Image* image = Make({100, 100});
    image->SetType(Image::Type::Filled);
    // An amount below 0 acts as an empty fill: the mesh has no vertices at all, rather than
    // triangles without area.
    image->SetFillAmount(-3);
    engine_.RunFrame();
    EXPECT_TRUE(image->canvasRenderer()->vertices().empty());
}

TEST_F(ImageTest, TilesRepeatAtTheSpriteSizeAndCutTheLastOnes) {
    Image* image = Make({10, 10});
    // At one canvas unit a pixel, 10 / 4 = 2.5 tiles fit each way, so three are needed. Nine tiles
    // of four vertices make the 36 below.
    image->SetSprite(SpriteOf(4, 4));
    image->SetType(Image::Type::Tiled);
    engine_.RunFrame();
    auto vertices = image->canvasRenderer()->vertices();
    ASSERT_EQ(vertices.size(), 36u) << "three by three tiles";
    // The last column starts at -5 + 2 * 4 = 3 and is cut at the edge, 5. It shows 2 of its 4
    // units, hence a u of 0.5. This relies on the top-right tile being written last.
    const engine::Vertex& lastCorner = vertices.back();  // bottom-right of the top-right tile
    EXPECT_NEAR(lastCorner.position.x, 5, 1e-4f);
    EXPECT_NEAR(lastCorner.uv.x, 0.5f, 1e-4f) << "half a tile shows half the sprite";
}

TEST_F(ImageTest, SlicedBordersShrinkInARectangleSmallerThanThem) {
    Image* image = Make({10, 40});
    // Left and right borders want 8 + 8 = 16 units of a width of 10, so they shrink to 5 each and
    // meet at x = 0. Top and bottom need 8 of 40, which leaves a middle row: two columns by three
    // rows, four vertices a slice.
    image->SetSprite(SpriteOf(16, 16, {8, 4, 8, 4}));
    image->SetType(Image::Type::Sliced);
    engine_.RunFrame();
    auto vertices = image->canvasRenderer()->vertices();
    // No middle column: the two 8-pixel borders share the 10 units.
    float left = 1e9f, middle = -1e9f;
    for (const auto& v : vertices) {
        left = std::min(left, v.position.x);
        // The left border ends at u = 8 / 16 = 0.5, so a vertex with that u stands on the seam
        // between the two columns.
        if (v.uv.x > 0.49f && v.uv.x < 0.51f) middle = v.position.x;
    }
    EXPECT_NEAR(left, -5, 1e-4f);
    EXPECT_NEAR(middle, 0, 1e-4f);
    EXPECT_EQ(vertices.size(), 24u) << "six slices: the empty middle column is skipped";
}

TEST_F(ImageTest, PreservedAspectAndNativeSizeFollowTheSprite) {
    Image* image = Make({100, 100});
    // The sprite is twice as wide as high, so in a 100 x 100 rectangle the mesh keeps the width
    // and halves the height: 100 x 50 = 5000.
    image->SetSprite(SpriteOf(4, 2));
    image->SetPreserveAspect(true);
    engine_.RunFrame();
    Coverage got = CoverageOf(*image->canvasRenderer());
    EXPECT_NEAR(got.area, 5000, 1e-2f);
    ui_test::ExpectNear(got.centroid, {0, 0}, "centred on the pivot");

    // 100 sprite pixels per unit against 50 per canvas unit: two sprite pixels a canvas unit.
    canvas_->SetReferencePixelsPerUnit(50);
    // Takes effect on the rect transform at once, so no frame is needed before the size is read.
    image->SetNativeSize();
    ui_test::ExpectNear(image->rectTransform()->sizeDelta(), {2, 1}, "native size");
}

}  // namespace
