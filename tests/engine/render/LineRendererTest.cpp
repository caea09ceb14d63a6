/*
 * Checks the strip of quads that a line renderer makes from its points: widths, colours, texture
 * coordinates, local or world points, facing and index limits. Make builds a line, a test changes
 * its fields, and Collected then yields the draw list whose vertices are examined. Each segment
 * has four vertices, two at its start and two at its end, which is why the checks work on pairs.
 */
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"

namespace {

using engine::Color;
using engine::LineRenderer;
using engine::Vector3;

class LineRendererTest : public render_test::RenderFixture {
  protected:
    LineRenderer* Make(std::vector<Vector3> points) {
        auto* line = engine::GameObject::Create("Line")->AddComponent<LineRenderer>();
        // The count has to come first, since SetPositions fills existing places and does not add
        // any.
        line->SetPositionCount(static_cast<int>(points.size()));
        line->SetPositions(points);
        return line;
    }
};

TEST_F(LineRendererTest, TheTwoPointBeamIsOneQuadWithTheEndsWidthsAndColours) {
    LineRenderer* beam = Make({{0, 0, 0}, {4, 0, 0}});
    beam->startWidth = 1;
    beam->endWidth = 3;
    beam->widthMultiplier = 0.5f;
    beam->startColor = Color::red();
    beam->endColor = Color(0, 0, 1, 0);

    engine::DrawList list = Collected(*beam);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_FALSE(list.items()[0].texture);
    EXPECT_EQ(list.items()[0].renderer, beam);
    auto v = list.vertices();
    ASSERT_EQ(v.size(), 4u);
    // Half of 1 x 0.5 at the start, half of 3 x 0.5 at the end, across the line as the camera
    // sees it.
    EXPECT_EQ(v[0].position, Vector3(0, -0.25f, 0));
    EXPECT_EQ(v[1].position, Vector3(0, 0.25f, 0));
    EXPECT_EQ(v[2].position, Vector3(4, 0.75f, 0));
    EXPECT_EQ(v[3].position, Vector3(4, -0.75f, 0));
    // The first coordinate runs along the line from 0 to 1 and the second across it, in the same
    // order round the quad as the positions.
    const engine::Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v[i].uv, uvs[i]) << i;
    // Vertices 0 and 1 carry the start colour, 2 and 3 the end colour, alpha included.
    for (int i : {0, 1}) {
        EXPECT_EQ(v[i].r, 255);
        EXPECT_EQ(v[i].b, 0);
        EXPECT_EQ(v[i].a, 255);
        EXPECT_EQ(v[i + 2].r, 0);
        EXPECT_EQ(v[i + 2].b, 255);
        EXPECT_EQ(v[i + 2].a, 0);
    }
}

TEST_F(LineRendererTest, WidthAndColourRunByDistanceAlongTheLine) {
    // The middle point lies a quarter of the way along.
    LineRenderer* line = Make({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});
    // The first segment is 1 long out of 1 + 3 = 4, so the middle point is at 0.25 and its width
    // is 2 + (6 - 2) * 0.25 = 3. Counting points instead of distance would give 0.5 and a width of
    // 4.
    line->startWidth = 2;
    line->endWidth = 6;
    line->startColor = Color::black();
    line->endColor = Color::white();

    engine::DrawList list = Collected(*line);
    auto v = list.vertices();
    // Two segments of four vertices each; the corner's vertices are stored once per quad.
    ASSERT_EQ(v.size(), 8u);
    // The second quad starts at the middle point: width 3 there, across the corner's direction.
    const Vector3 middle(1, 0, 0);
    EXPECT_NEAR(Vector3::Distance(v[4].position, v[5].position), 3.0f, 1e-4f);
    EXPECT_EQ((v[4].position + v[5].position) * 0.5f, middle);
    EXPECT_EQ(v[4].position, v[3].position);  // the quads join
    // 0.25 * 255 is 63.75, so the channel is rounded and not cut off.
    EXPECT_EQ(v[4].r, 64);
    EXPECT_NEAR(v[4].uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(Vector3::Distance(v[6].position, v[7].position), 6.0f, 1e-4f);
}

TEST_F(LineRendererTest, LocalPointsFollowTheTransformAndWorldPointsDoNot) {
    struct Case {
        bool useWorldSpace;
        Vector3 start, end;
    };
    const Case cases[] = {
        {true, {0, 0, 0}, {2, 0, 0}},
        // Moved to (10, 0, 0), turned a quarter about z, scaled twice: x becomes y.
        {false, {10, 0, 0}, {10, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useWorldSpace);
        LineRenderer* line = Make({{0, 0, 0}, {2, 0, 0}});
        line->useWorldSpace = c.useWorldSpace;
        // The transform is changed in both cases, so the world-space line also proves that it
        // ignores it.
        line->transform()->SetPosition({10, 0, 0});
        line->transform()->SetLocalEulerAngles({0, 0, 90});
        line->transform()->SetLocalScale({2, 2, 2});
        engine::DrawList list = Collected(*line);
        auto v = list.vertices();
        ASSERT_EQ(v.size(), 4u);
        // The middle between the two edge vertices is the line's own point, whatever the width.
        EXPECT_EQ((v[0].position + v[1].position) * 0.5f, c.start);
        EXPECT_EQ((v[2].position + v[3].position) * 0.5f, c.end);
        // Widths are world units, whatever the scale.
        EXPECT_NEAR(Vector3::Distance(v[0].position, v[1].position), 1.0f, 1e-4f);

        engine::Bounds box = line->bounds();
        EXPECT_EQ(box.center, (c.start + c.end) * 0.5f);
    }
}

TEST_F(LineRendererTest, TheStripFacesTheCamera) {
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 eye, eyeAngles;
        Vector3 across;  // from the first vertex to the second at the start
    };
    // The strip must spread at right angles to both the line and the line of sight, with the
    // default width of 1. From the eye at (2, 0, -10) the start is seen along (-2, 0, 10); its
    // cross product with the x axis still lies on y, so the slanted view changes nothing.
    const Case cases[] = {
        {"from the front", true, {0, 0, -10}, {0, 0, 0}, {0, 1, 0}},
        {"from above", true, {0, 10, 0}, {90, 0, 0}, {0, 0, 1}},
        {"in perspective from the side", false, {2, 0, -10}, {0, 0, 0}, {0, 1, 0}},
        {"in perspective from above", false, {2, 10, 0}, {90, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera is placed before the line is collected, because the vertices depend on where
        // it stands.
        camera_->orthographic = c.orthographic;
        camera_->transform()->SetPosition(c.eye);
        camera_->transform()->SetEulerAngles(c.eyeAngles);
        LineRenderer* line = Make({{0, 0, 0}, {4, 0, 0}});
        engine::DrawList list = Collected(*line);
        auto v = list.vertices();
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[1].position - v[0].position, c.across);
    }
}

TEST_F(LineRendererTest, PointsAreSetWithinTheCountAndOutOfRangeIndicesAreLogged) {
    LineRenderer* line = Make({});
    EXPECT_TRUE(Collected(*line).items().empty());
    line->SetPositionCount(2);
    // Places added by raising the count start at zero.
    EXPECT_EQ(line->GetPosition(1), Vector3::zero());
    const Vector3 three[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    line->SetPositions(three);  // the count stays
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(2, 0, 0));
    line->SetPosition(0, {5, 5, 5});
    EXPECT_EQ(line->GetPositions().front(), Vector3(5, 5, 5));

    // Opened only now, so the two messages counted below are those of the write to index 2 and the
    // read of index -1.
    engine::LogCapture log;
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(-1), Vector3::zero());
    EXPECT_EQ(log.Count("out of bounds"), 2u);
    // The refused write must not have touched the last valid point.
    EXPECT_EQ(line->GetPositions().back(), Vector3(2, 0, 0));

    // A single point has no segment, so nothing is drawn.
    line->SetPositionCount(1);
    EXPECT_TRUE(Collected(*line).items().empty());
    // A negative count is taken as zero.
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace
