/*
 * Checks the conversions between screen pixels, world points and a rectangle's local plane, first
 * with no camera and then through an orthographic one. The fixture owns the engine and fixes the
 * screen at 200 x 100, so the expected numbers can be worked out by hand.
 */
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace {

using engine::RectTransformUtility;
using engine::Vector2;
using ui_test::ExpectNear;
using ui_test::MakeRect;

class RectTransformUtilityTest : public ::testing::Test {
  protected:
    // The screen size is set through a static call and outlives the fixture, so TearDown sets 1280
    // x 720 for the tests that follow.
    void SetUp() override { engine::Screen::SetSize(200, 100); }
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    engine::Engine engine_;
};

TEST_F(RectTransformUtilityTest, WithoutCameraScreenPixelsAreWorldUnits) {
    auto* rect = MakeRect("panel");
    rect->SetLocalPosition({50, 40, 0});
    rect->SetLocalScale({2, 2, 1});
    Vector2 local;
    // The position comes off before the scale is divided out: (70 - 50) / 2 = 10 and (30 - 40) / 2
    // = -5.
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {70, 30}, nullptr, local));
    ExpectNear(local, {10, -5}, "local point");
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {149, 139}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {150, 140}))
        << "edges count as inside";
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {151, 40}));
    ExpectNear(RectTransformUtility::WorldToScreenPoint(nullptr, {3, 4, 9}), {3, 4}, "world point");
}

TEST_F(RectTransformUtilityTest, ThroughACameraThePointLandsOnTheRectanglesPlane) {
    auto* cameraObject = engine::GameObject::Create("camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 50;  // one world unit per pixel, the centre of the screen at 0
    auto* rect = MakeRect("panel");
    rect->SetPosition({20, 0, 5});
    rect->SetSizeDelta({40, 40});

    Vector2 local;
    // Pixel (125, 60) is 25 right of and 10 above the screen centre (100, 50); less the panel's
    // (20, 0) this is (5, 10).
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {125, 60}, camera, local));
    ExpectNear(local, {5, 10}, "local point");
    // The panel covers pixels 100..140 by 30..70.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {139, 69}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {141, 50}, camera));
    ExpectNear(RectTransformUtility::WorldToScreenPoint(camera, {20, 0, 5}), {120, 50},
               "world point");

    // A rectangle turned edge-on to the camera is never hit.
    rect->SetEulerAngles({0, 90, 0});
    // The pixel is the panel's own centre, so only the turn can make it miss: the view ray now
    // runs parallel to the plane.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rect, {120, 50}, camera));
}

}  // namespace
