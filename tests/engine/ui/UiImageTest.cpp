// A small canvas rendered headless: pixels where the picture is known, then reference pictures
// under tests/fixtures/render.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "support/RenderHarness.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vector2;
using support::Pixel;
using support::PixelNear;

// Full-strength channels, so the rendered pixels can be compared exactly, without a tolerance.
constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// A 4 x 4 texture: a white centre inside a one-pixel red border.
std::shared_ptr<engine::Sprite> FramedSprite() {
    std::vector<std::byte> rgba;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Marks the outer ring of the 4 x 4 grid, leaving a 2 x 2 white centre. Each pixel
            // appends four bytes, 64 in total, as the RGBA texture needs.
            bool edge = x == 0 || y == 0 || x == 3 || y == 3;
            for (int channel : edge ? kRed : kWhite)
                rgba.push_back(static_cast<std::byte>(channel));
        }
    }
    auto texture = std::make_shared<engine::Texture2D>(4, 4, std::move(rgba));
    // Point filtering keeps texels apart. Linear filtering would blend red into white where the
    // centre is stretched, and the exact colour checks would fail.
    texture->SetFilterMode(engine::FilterMode::Point);
    // The last argument sets a border of one pixel on each side, matching the red ring, so that
    // slicing stretches only the white part.
    return std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f),
                                            100.0f, engine::Vector4(1, 1, 1, 1));
}

engine::Camera* ClearingCamera(Color background) {
    auto* object = engine::GameObject::Create("Camera");
    // Set back along z so that objects at z = 0 lie in front of the camera.
    object->transform()->SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the height of the view: 64 units over a 64-pixel target, so one world unit covers one
    // pixel.
    camera->orthographicSize = 32;
    camera->backgroundColor = background;
    return camera;
}

// An image under `parent`, its bottom-left corner `at` pixels from the parent's, `size` big.
Image* ImageAt(engine::Transform* parent, Vector2 at, Vector2 size, Color color = Color::white()) {
    auto* object = engine::GameObject::Create("image");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(parent, false);
    // With both anchors and the pivot in the bottom-left corner, the anchored position is the
    // offset between the two corners and sizeDelta is the full size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

class UiImage : public ::testing::Test {
  protected:
    // Sets no render mode and so relies on a new canvas being a screen overlay.
    engine::Canvas* Overlay(int order = 0) {
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(order);
        return canvas;
    }

    engine::Engine engine_;
};

TEST_F(UiImage, OverlayDrawsSlicedFilledMaskedAndOutlinedImagesOverTheCamera) {
    support::RenderHarness harness(engine_, 64, 64);
    // Ends the test as skipped where rendering is not possible, before any scene is built.
    RENDER_OR_SKIP(harness);
    ClearingCamera(Color::blue());
    engine::Transform* root = Overlay()->transform();

    // Covers x 2 to 21 and y 2 to 13. The checks at (2, 2) and (21, 13) therefore hit opposite
    // corners of the one-pixel border, and (12, 8) hits the stretched centre.
    Image* sliced = ImageAt(root, {2, 2}, {20, 12});
    sliced->SetSprite(FramedSprite());
    sliced->SetType(Image::Type::Sliced);

    Image* filled = ImageAt(root, {26, 2}, {16, 16}, Color::green());
    filled->SetType(Image::Type::Filled);
    filled->SetFillMethod(Image::FillMethod::Horizontal);
    // The image spans x 26 to 41, and half of it fills 26 to 33. The sample at 29 is green, while
    // 38 shows the camera's blue.
    filled->SetFillAmount(0.5f);

    Image* radial = ImageAt(root, {46, 2}, {16, 16}, Color::red());
    radial->SetType(Image::Type::Filled);
    radial->SetFillMethod(Image::FillMethod::Radial360);
    // Three quarters of a circle around (54, 10) leave one quadrant empty. The two samples lie in
    // the bottom-left and bottom-right quadrants.
    radial->SetFillAmount(0.75f);

    // Two nested masks: only their overlap shows the white child.
    Image* outer = ImageAt(root, {2, 24}, {24, 24}, Color::black());
    outer->gameObject()->AddComponent<engine::Mask>();
    // The outer mask covers x 2 to 25 and y 24 to 47, and the inner one x 14 to 37 and y 36 to 59.
    // They overlap in x 14 to 25 and y 36 to 47, which contains the sample (20, 40).
    Image* inner = ImageAt(outer->transform(), {12, 12}, {24, 24});
    // Hides the inner mask's own white graphic, so that the white seen in the overlap comes from
    // the child.
    inner->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    // Larger than both masks: it spans x -6 to 53 and y 16 to 75. The child would cover (6, 28)
    // and (28, 20) too if the masks did not cut it.
    ImageAt(inner->transform(), {-20, -20}, {60, 60});

    Image* outlined = ImageAt(root, {44, 44}, {10, 10}, Color::green());
    outlined->gameObject()->AddComponent<engine::Outline>()->SetEffectColor(Color::red());
    // The green square starts at x = 44, so an outline of 2 reaches x = 42 and the sample at 43 is
    // red.
    outlined->gameObject()->GetComponent<engine::Outline>()->SetEffectDistance({2, 2});
    Image* shaded = ImageAt(root, {30, 40}, {8, 8}, Color::white());
    auto* shadow = shaded->gameObject()->AddComponent<engine::Shadow>();
    shadow->SetEffectColor(Color::black());
    // Moves the shadow of the square at x 30 to 37, y 40 to 47 to x 33 to 40, y 37 to 44. The
    // sample (34, 38) lies below the square but inside the shadow.
    shadow->SetEffectDistance({3, -3});

    support::Image frame = harness.Frame();
    // Frame rows count from the top while canvas positions count from the bottom, so canvas y = 2
    // is row 61.
    auto at = [&](int x, int y) { return frame.At(x, 63 - y); };  // from the bottom-left
    EXPECT_EQ(at(2, 2), kRed) << "sliced border";
    EXPECT_EQ(at(12, 8), kWhite) << "sliced centre stretches";
    EXPECT_EQ(at(21, 13), kRed);
    EXPECT_EQ(at(29, 10), kGreen) << "filled half";
    EXPECT_EQ(at(38, 10), kBlue) << "unfilled half";
    EXPECT_EQ(at(50, 6), kRed) << "radial: bottom-left quarter filled";
    EXPECT_EQ(at(58, 6), kBlue) << "radial: the last quarter (bottom-right) is empty";
    EXPECT_EQ(at(20, 40), kWhite) << "inside both masks";
    EXPECT_EQ(at(6, 28), kBlack) << "inside the outer mask only: its own graphic";
    EXPECT_EQ(at(28, 20), kBlue) << "outside the outer mask";
    EXPECT_EQ(at(48, 48), kGreen);
    EXPECT_EQ(at(43, 48), kRed) << "outline left of the graphic";
    EXPECT_EQ(at(34, 38), kBlack) << "shadow below right";
    EXPECT_EQ(at(32, 44), kWhite);
    // The samples above name the feature that broke; comparing the whole frame covers the pixels
    // between them.
    EXPECT_TRUE(support::MatchesReference(frame, "ui_canvas", 2, 8));
}

TEST_F(UiImage, CameraCanvasSortsWithSpritesAndOverlaysComeAfterCameras) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    engine::Camera* camera = ClearingCamera(Color::black());
    // A single white pixel, four bytes of 255, so the renderer's colour appears unchanged.
    auto texture =
        std::make_shared<engine::Texture2D>(1, 1, std::vector<std::byte>(4, std::byte{255}));
    // At 1/64 pixel per unit the single pixel becomes 64 units wide. Centred on the origin, it
    // fills the camera's whole view.
    auto sprite = std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 1, 1),
                                                   Vector2(0.5f, 0.5f), 1.0f / 64.0f);
    auto* spriteObject = engine::GameObject::Create("sprite");
    auto* renderer = spriteObject->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(Color::green());
    renderer->SetSortingOrder(5);

    auto* canvas = engine::GameObject::Create("Camera Canvas")->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // Puts the canvas at z = -5, nearer to the camera than the sprite at z = 0. The sprite still
    // wins at first, so sorting order must count for more than distance.
    canvas->SetPlaneDistance(5);
    canvas->SetSortingOrder(4);
    // Covers the left half of the screen, columns 0 to 31, while the overlay image below takes
    // columns 48 to 63. Column 40 is left to the sprite alone.
    ImageAt(canvas->transform(), {0, 0}, {32, 64}, Color::red());
    // An order far below those of the sprite and the camera canvas, to show that it has no say
    // between an overlay and what a camera draws.
    engine::Canvas* overlay = Overlay(-100);
    ImageAt(overlay->transform(), {48, 0}, {16, 64}, Color::blue());

    support::Image frame = harness.Frame();
    EXPECT_EQ(frame.At(16, 32), kGreen) << "the sprite's higher order covers the canvas";
    EXPECT_EQ(frame.At(56, 32), kBlue) << "an overlay covers the camera, whatever its order";

    // Raises the canvas from 4 to 6, past the sprite's 5. Nothing else changes, so the switch from
    // green to red at column 16 comes from the order alone.
    canvas->SetSortingOrder(6);
    frame = harness.Frame();
    EXPECT_EQ(frame.At(16, 32), kRed);
    EXPECT_EQ(frame.At(40, 32), kGreen) << "the canvas image ends at the screen's middle";
}

}  // namespace
