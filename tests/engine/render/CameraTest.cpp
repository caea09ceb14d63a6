/*
 * Checks a camera's conversions between world, viewport and screen space, its projection, its
 * place among other cameras, its pixel rectangle and the way it is read from a template. Every
 * expected pixel number rests on the 200 x 100 screen that the fixture sets before each test.
 * Cameras come either from Make or from FromTemplate, and both create game objects while the
 * fixture's engine is alive. The conversion test runs one table through the functions in both
 * directions, so a row's world, viewport and screen values must describe the same point.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderComponentTypes.h"

namespace {

using engine::Camera;
using engine::Rect;
using engine::Vector3;

// The tolerance is absolute and applies to each component. The checks are non-fatal, so one wrong
// axis does not hide the others, and the text tells which conversion failed.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Screen::SetSize(200, 100); }
    // The size is set through a static function and would outlast the test, so it is put back to
    // 1280 x 720 for whatever runs next in the same process.
    void TearDown() override { engine::Screen::SetSize(1280, 720); }

    Camera* Make(const std::string& name, float depth = 0.0f) {
        Camera* c = engine::GameObject::Create(name)->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it covers both the
    // size changes and the test body.
    engine::Engine engine_;
};

// One point seen by one camera in all three spaces; the screen is 200 x 100 pixels.
struct ConversionCase {
    const char* label;
    bool orthographic;
    float size;  // orthographic half height, or vertical field of view
    Rect rect;
    Vector3 position;
    Vector3 euler;
    Vector3 world;
    // The x and y are fractions of the camera's own rectangle, counted from its bottom left. The z
    // is the distance along the camera's forward axis in world units, negative behind it.
    Vector3 viewport;
    // Pixels of the whole screen, so the offset of the rectangle is included; z is the same
    // distance as in viewport.
    Vector3 screen;
};

// With aspect 200 / 100 = 2, an orthographic half height of 5 gives a half width of 10, so (10, 5)
// is the corner. At 90 degrees the half height equals the depth, which gives the same corner at
// depth 5. In the turned row the point lies 4 ahead, 2 right and 4 down: x is (2 / 4 + 1) / 2 =
// 0.75 and the pixel is 100 + 0.75 * 100 = 175. Behind the camera the division by a negative depth
// mirrors x, so 5 to the right lands at 0.25.
constexpr ConversionCase kConversions[] = {
    {"orthographic, centre",
     true,
     5,
     {0, 0, 1, 1},
     {0, 0, -10},
     {},
     {0, 0, 0},
     {0.5f, 0.5f, 10},
     {100, 50, 10}},
    {"orthographic, top-right corner",
     true,
     5,
     {0, 0, 1, 1},
     {0, 0, -10},
     {},
     {10, 5, 0},
     {1, 1, 10},
     {200, 100, 10}},
    {"orthographic, deeper point",
     true,
     5,
     {0, 0, 1, 1},
     {0, 0, -10},
     {},
     {-5, -2.5f, 3},
     {0.25f, 0.25f, 13},
     {50, 25, 13}},
    {"perspective, centre",
     false,
     90,
     {0, 0, 1, 1},
     {},
     {},
     {0, 0, 5},
     {0.5f, 0.5f, 5},
     {100, 50, 5}},
    {"perspective, top-right corner",
     false,
     90,
     {0, 0, 1, 1},
     {},
     {},
     {10, 5, 5},
     {1, 1, 5},
     {200, 100, 5}},
    {"perspective, off-centre",
     false,
     90,
     {0, 0, 1, 1},
     {},
     {},
     {-5, 2.5f, 5},
     {0.25f, 0.75f, 5},
     {50, 75, 5}},
    // Right half of the screen (aspect 1), turned to look along +x, so its right is -z.
    {"perspective in a viewport, turned",
     false,
     90,
     {0.5f, 0, 0.5f, 1},
     {1, 2, 3},
     {0, 90, 0},
     {5, -2, 1},
     {0.75f, 0, 4},
     {175, 0, 4}},
    // Top-left quarter (aspect 2), looking down, so its up is +z.
    {"orthographic in a viewport, looking down",
     true,
     2,
     {0, 0.5f, 0.5f, 0.5f},
     {},
     {90, 0, 0},
     {2, -3, 1},
     {0.75f, 0.75f, 3},
     {75, 87.5f, 3}},
    {"perspective, behind the camera",
     false,
     90,
     {0, 0, 1, 1},
     {},
     {},
     {5, 0, -5},
     {0.25f, 0.5f, -5},
     {50, 50, -5}},
};

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
    Camera* camera = Make("Main Camera");
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE(c.label);
        // One camera serves all rows, so each pass has to set everything a row can change, or the
        // previous row would leak in.
        camera->orthographic = c.orthographic;
        camera->orthographicSize = c.size;
        camera->fieldOfView = c.size;
        camera->rect = c.rect;
        camera->transform()->SetPosition(c.position);
        camera->transform()->SetEulerAngles(c.euler);

        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, "WorldToViewportPoint");
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, "WorldToScreenPoint");
        ExpectNear(camera->ViewportToScreenPoint(c.viewport), c.screen, "ViewportToScreenPoint");
        ExpectNear(camera->ScreenToViewportPoint(c.screen), c.viewport, "ScreenToViewportPoint");
        if (c.viewport.z < 0) continue;  // the way back is only asked for points in view
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, "ViewportToWorldPoint");
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, "ScreenToWorldPoint");

        engine::Ray ray = camera->ScreenPointToRay(c.screen);
        // Taken back to viewport space, the origin must keep the point's x and y and lie at the
        // near plane, not at the camera's position.
        Vector3 origin = camera->WorldToViewportPoint(ray.origin);
        ExpectNear(origin, {c.viewport.x, c.viewport.y, camera->nearClipPlane}, "ray origin");
        // Walking exactly this distance reaches the point only if the ray's direction has length 1
        // and aims at it, so one check covers both.
        Vector3 toPoint = c.world - ray.origin;
        ExpectNear(ray.GetPoint(toPoint.magnitude()), c.world, "ray passes through the point");
        if (c.orthographic)
            ExpectNear(ray.direction, camera->transform()->forward(), "orthographic ray");
    }
}

TEST_F(CameraTest, ProjectionMapsTheViewVolumeToOpenGlClipSpace) {
    Camera* camera = Make("Main Camera");
    camera->nearClipPlane = 1;
    camera->farClipPlane = 11;
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->orthographic = orthographic;
        engine::Matrix4x4 vp = camera->viewProjectionMatrix();
        // The camera sits at its default transform, so world z is the depth. In perspective the
        // far plane gets clip z 11 and w 11, and only the division by w brings it to 1.
        EXPECT_NEAR(vp.MultiplyPoint({0, 0, 1}).z, -1.0f, 1e-4f) << "near plane";
        EXPECT_NEAR(vp.MultiplyPoint({0, 0, 11}).z, 1.0f, 1e-4f) << "far plane";
        EXPECT_EQ(camera->cameraToWorldMatrix() * camera->worldToCameraMatrix(),
                  engine::Matrix4x4::identity());
    }
}

TEST_F(CameraTest, CamerasGoByDepthAndMainIsTheOneNamedSo) {
    // Made in the order -1, 2, 0, so a list kept in creation order would not pass.
    Camera* back = Make("Back", -1);
    Camera* front = Make("Front", 2);
    Camera* middle = Make("Middle", 0);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{back, middle, front}));
    EXPECT_EQ(Camera::allCamerasCount(), 3);
    EXPECT_EQ(Camera::main(), back) << "without a \"Main Camera\", the first by depth";

    // Depth 5 puts it last, which shows that the name wins over the depth.
    Camera* named = Make("Main Camera", 5);
    EXPECT_EQ(Camera::main(), named);
    named->SetEnabled(false);
    EXPECT_EQ(Camera::main(), back);
    // Deactivating the object removes its camera just as disabling the component does. The named
    // camera is still disabled, so two remain.
    back->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{middle, front}));
    EXPECT_EQ(Camera::main(), middle);
}

TEST_F(CameraTest, PixelRectIsTheViewportClippedToTheScreen) {
    Camera* camera = Make("Main Camera");
    // In pixels x runs from 150 to 250 and is cut at 200; y runs from -50 to 50 and is cut at 0.
    // That leaves 50 x 50.
    camera->rect = {0.75f, -0.5f, 0.5f, 1.0f};
    EXPECT_EQ(camera->pixelRect(), Rect(150, 0, 50, 50));
    EXPECT_EQ(camera->pixelWidth(), 50);
    EXPECT_EQ(camera->pixelHeight(), 50);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    camera->rect = {0.5f, 0.5f, -0.25f, 0.5f};
    EXPECT_EQ(camera->pixelRect(), Rect(100, 50, 0, 50)) << "a negative width is empty";
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f) << "and keeps the matrices finite";
    // This rectangle starts at pixel (400, 200), wholly off the screen, so both sizes are zero and
    // there is nothing to divide by. The depth still passes through.
    camera->rect = {2, 2, 1, 1};
    EXPECT_EQ(camera->ScreenToViewportPoint({10, 10, 3}), Vector3(0, 0, 3))
        << "an empty viewport maps every point to its corner";
}

// The object a one-node template with a "Camera" of these fields makes.
engine::GameObject* FromTemplate(const char* fields) {
    // The node is handed over by address below, so it must live until Instantiate returns.
    // Malformed JSON in fields throws here.
    nlohmann::json node = {
        {"name", "Eye"},
        {"components", {{{"type", "Camera"}, {"fields", nlohmann::json::parse(fields)}}}}};
    return engine::TemplateTree::Parse({&node}).Instantiate(nullptr, "test");
}

TEST_F(CameraTest, ComesFromATemplateWithItsFields) {
    engine::RenderComponentTypes::Register();
    Camera* c = FromTemplate(R"({"orthographic": true, "orthographicSize": 3.5, "fieldOfView": 40,
        "nearClipPlane": 0.5, "farClipPlane": 50, "clearFlags": 3,
        "backgroundColor": [0.1, 0.2, 0.3, 1], "depth": -2, "cullingMask": -1,
        "rect": [0.25, 0, 0.5, 1]})")
                    ->GetComponent<Camera>();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->orthographic);
    EXPECT_FLOAT_EQ(c->orthographicSize, 3.5f);
    EXPECT_FLOAT_EQ(c->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(c->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(c->farClipPlane, 50.0f);
    EXPECT_EQ(c->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_EQ(c->backgroundColor, engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(c->depth, -2.0f);
    // The -1 is taken as its 32-bit pattern, which sets every layer's bit.
    EXPECT_EQ(c->cullingMask, 0xffffffffu);
    EXPECT_EQ(c->rect, Rect(0.25f, 0, 0.5f, 1));

    Camera* plain = FromTemplate("{}")->GetComponent<Camera>();
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->orthographic);
    EXPECT_EQ(plain->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(plain->rect, Rect(0, 0, 1, 1));
}

TEST_F(CameraTest, ATemplateFieldOfTheWrongShapeAddsNoCamera) {
    engine::RenderComponentTypes::Register();
    // The two masks lie one below the smallest signed and one above the largest unsigned 32-bit
    // number. The other rows have a wrong type, a value out of range or too few elements.
    const char* cases[] = {
        R"({"orthographic": 1})",
        R"({"fieldOfView": "wide"})",
        R"({"clearFlags": 0})",
        R"({"clearFlags": 5})",
        R"({"cullingMask": -2147483649})",
        R"({"cullingMask": 4294967296})",
        R"({"backgroundColor": [1, 1]})",
        R"({"rect": [0, 0, 1, "1"]})",
    };
    for (const char* fields : cases) {
        SCOPED_TRACE(fields);
        // A fresh capture for each row, so an error logged by an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        engine::GameObject* object = FromTemplate(fields);
        // A bad field costs only the component: the object is still made, and the log names it.
        ASSERT_TRUE(object);
        EXPECT_FALSE(object->GetComponent<Camera>());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "component 'Camera' on 'Eye'"));
    }
}

}  // namespace
