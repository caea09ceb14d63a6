#include <gtest/gtest.h>

#include <vector>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonRig.h"

namespace {

using engine::Skeleton;
using engine::Vector2;

void ExpectWorld(const engine::Bone& bone, float a, float b, float c, float d, float x, float y) {
    EXPECT_NEAR(bone.a, a, 1e-5f);
    EXPECT_NEAR(bone.b, b, 1e-5f);
    EXPECT_NEAR(bone.c, c, 1e-5f);
    EXPECT_NEAR(bone.d, d, 1e-5f);
    EXPECT_NEAR(bone.worldX, x, 1e-5f);
    EXPECT_NEAR(bone.worldY, y, 1e-5f);
}

void ExpectPoints(const std::vector<Vector2>& got, const std::vector<Vector2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << i;
    }
}

// Root: rotation 90 gives a = cos 90, b = cos 180, c = sin 90, d = sin 180. Arm: local
// (2 0 / 0 1) times the root's, origin root * (5, 0) + (10, 0).
TEST(SkeletonTest, WorldTransformsAreParentTimesLocal) {
    Skeleton skeleton(skeleton_test::LoadRig());
    ExpectWorld(skeleton.bones()[0], 0, -1, 1, 0, 10, 0);
    ExpectWorld(skeleton.bones()[1], 0, -1, 2, 0, 10, 5);

    skeleton.x = 1, skeleton.y = 2, skeleton.scaleX = -1;
    skeleton.bones()[1].pose.shearX = 90;  // the arm's x axis turns onto its y axis
    skeleton.UpdateWorldTransform();
    ExpectWorld(skeleton.bones()[0], 0, 1, 1, 0, -9, 2);
    // Local (0 0 / 2 1) after the shear.
    ExpectWorld(skeleton.bones()[1], 2, 1, 0, 0, -9, 7);
}

TEST(SkeletonTest, AttachmentVerticesFollowTheirBone) {
    Skeleton skeleton(skeleton_test::LoadRig());
    std::vector<Vector2> points;
    // The hand's corners (0 -1), (2 -1), (2 1), (0 1) through the arm: (10 - y, 5 + 2x).
    skeleton.ComputeWorldVertices(1, points);
    ExpectPoints(points, {{11, 5}, {11, 9}, {9, 9}, {9, 5}});

    ASSERT_TRUE(skeleton.SetAttachment("hand", "fist"));
    skeleton.ComputeWorldVertices(1, points);
    ExpectPoints(points, {{10, 5}, {10, 7}, {9, 5}});

    ASSERT_TRUE(skeleton.SetAttachment("hand", ""));
    skeleton.ComputeWorldVertices(1, points);
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(skeleton.SetAttachment("hand", "cape"));
}

}  // namespace
