/*
 * Builds one object with a line, a sprite and a camera, gives their fields chosen values,
 * instantiates it and checks that the copy's components hold the same values. The values are set
 * before the copy is made, since the test is about what Instantiate carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::GameObject;

TEST(RenderCopy, RenderersAndCamerasCopyTheirFields) {
    engine::Engine engine;
    engine::RenderComponentTypes::Register();
    GameObject* root = GameObject::Create("rig");
    auto* line = root->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(3);
    std::vector<engine::Vector3> points{{0, 0, 0}, {1, 2, 0}, {3, 0, 1}};
    line->SetPositions(points);
    line->startWidth = 0.5f;
    line->endColor = engine::Color{1, 0, 0, 1};
    line->useWorldSpace = false;
    line->SetSortingOrder(4);
    auto* sprite = root->AddComponent<engine::SpriteRenderer>();
    sprite->SetFlipX(true);
    sprite->SetColor({0, 1, 0, 0.5f});
    // A disabled component must still be copied, and must come out disabled.
    sprite->SetEnabled(false);
    auto* camera = root->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 9;
    // Bits 0 and 2, so layers 0 and 2: a mask with a gap.
    camera->cullingMask = 0x5;

    GameObject* copy = GameObject::Instantiate(*root);

    auto* copiedLine = copy->GetComponent<engine::LineRenderer>();
    // Stops the test here if the component was not copied, as the lines below go through the
    // pointer.
    ASSERT_NE(copiedLine, nullptr);
    EXPECT_EQ(copiedLine->GetPositions(), points);
    EXPECT_FLOAT_EQ(copiedLine->startWidth, 0.5f);
    EXPECT_EQ(copiedLine->endColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(copiedLine->useWorldSpace);
    EXPECT_EQ(copiedLine->sortingOrder(), 4);
    auto* copiedSprite = copy->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(copiedSprite, nullptr);
    EXPECT_TRUE(copiedSprite->flipX());
    EXPECT_EQ(copiedSprite->color(), sprite->color());
    EXPECT_FALSE(copiedSprite->enabled());
    auto* copiedCamera = copy->GetComponent<engine::Camera>();
    ASSERT_NE(copiedCamera, nullptr);
    EXPECT_TRUE(copiedCamera->orthographic);
    EXPECT_FLOAT_EQ(copiedCamera->orthographicSize, 9);
    EXPECT_EQ(copiedCamera->cullingMask, 0x5u);
}

}  // namespace
