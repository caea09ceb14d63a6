#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonRig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"

namespace {

// The graphic's mesh is the posed skeleton in the rectangle's space, tinted by its colour, and
// follows the animation frame by frame.
TEST(SkeletonGraphicTest, TheMeshIsThePosedSkeletonTintedByTheGraphic) {
    engine::Engine engine;
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* object = engine::GameObject::Create("unit");
    object->AddComponent<engine::RectTransform>()->SetParent(canvas->transform(), false);
    auto* graphic = object->AddComponent<engine::SkeletonGraphic>();
    graphic->pixelsPerUnit = 0.5f;
    graphic->SetColor({1, 1, 1, 0.5f});
    graphic->SetSkeletonData(skeleton_test::LoadRig());
    graphic->GetAnimationState()->SetAnimation(0, "swing", true);
    engine.RunFrame();

    auto vertices = graphic->canvasRenderer()->vertices();
    // The body's four corners, then the fist's three points drawn first by the swing's order.
    ASSERT_EQ(vertices.size(), 7u);
    ASSERT_EQ(graphic->canvasRenderer()->indices().size(), 9u);
    // The fist's first point sits on the arm at (10, 15), twice as far in the rectangle.
    EXPECT_NEAR(vertices[0].position.x, 20, 1e-3f);
    EXPECT_NEAR(vertices[0].position.y, 30, 1e-3f);
    EXPECT_EQ(vertices[0].b, 255);  // keyed blue
    EXPECT_EQ(vertices[0].a, 128);
    EXPECT_EQ(graphic->mainTexture(), graphic->skeletonData()->atlas->texture());
}

}  // namespace
