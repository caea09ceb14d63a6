// Small scenes rendered headless, checked by reading pixels where the picture is known, then
// compared with their reference pictures under tests/fixtures/render.
#include <gtest/gtest.h>

#include "RenderScene.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/StencilMaterial.h"
#include "support/RenderHarness.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;
using render_test::PixelCamera;
using render_test::Quads;
using support::Pixel;
using support::PixelNear;

// The bytes that the frame must hold exactly. kYellow is what Color::yellow() renders as, which is
// not the full 255, 255, 0.
constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 235, 4, 255}, kWhite{255, 255, 255, 255}, kMagenta{255, 0, 255, 255};

// Gives each test its own engine and undoes the static state the tests change. The harness is a
// local of the test, so it is gone before TearDown runs and before engine_, which it was given by
// reference, is destroyed.
class RenderImage : public ::testing::Test {
  protected:
    void TearDown() override {
        engine::Settings::Set("render.sortingLayers", "");
        // Reload follows Set so that the layers are read from the new setting.
        engine::SortingLayer::Reload();
        Shader::ClearGlobals();
        engine::StencilMaterial::ClearAll();
    }

    engine::Engine engine_;
};

// The quads overlap, so a pixel shows which of them wins. With one pixel a unit, green covers
// columns 12 to 35 and rows 28 to 51, red columns 22 to 45 and rows 18 to 41, yellow columns 32 to
// 55 and rows 8 to 31.
TEST_F(RenderImage, SortingLayersThenOrdersThenASecondCameraOnTop) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    engine::Settings::Set("render.sortingLayers", "Background,Default,Foreground");
    engine::SortingLayer::Reload();
    auto* main = PixelCamera(64);
    main->cullingMask = ~(1u << 8);
    // Added in the opposite of their draw order; the yellow one is nearest the camera.
    auto* front = Quads("front")->Add({-20, -20, 24, 24}, Color::green());
    front->SetSortingLayerName("Foreground");
    auto* middle = Quads("middle")->Add({-10, -10, 24, 24}, Color::red());
    middle->SetSortingOrder(5);
    auto* back = Quads("back", {0, 0, -5})->Add({0, 0, 24, 24}, Color::yellow());
    back->SetSortingOrder(1);
    // A second camera over the top right quarter, keeping the first one's colours, that sees
    // only layer 8: half a pixel a unit there.
    auto* overlay = PixelCamera(64, Color::black(), "Overlay");
    overlay->depth = 1;
    overlay->rect = {0.5f, 0.5f, 0.5f, 0.5f};
    overlay->clearFlags = engine::CameraClearFlags::Depth;
    overlay->cullingMask = 1u << 8;
    // 32 units at half a pixel a unit make 16 pixels round the overlay's centre: columns 40 to 55,
    // rows 8 to 23, over the yellow quad.
    auto* badge = Quads("badge")->Add({-16, -16, 32, 32}, Color::white());
    badge->gameObject()->SetLayer(8);

    support::Image frame = harness.Frame();
    EXPECT_EQ(frame.At(30, 35), kGreen);  // Foreground over Default
    EXPECT_EQ(frame.At(40, 25), kRed);    // order 5 over order 1, though farther
    EXPECT_EQ(frame.At(54, 28), kYellow);
    EXPECT_EQ(frame.At(48, 16), kWhite);  // the overlay camera's
    EXPECT_EQ(frame.At(5, 5), kBlue);
    EXPECT_FALSE(Quads("hidden")->isVisible());
    EXPECT_EQ(harness.render().stats().cameras, 2);
    EXPECT_TRUE(support::MatchesReference(frame, "sorting"));
}

TEST_F(RenderImage, AlphaBlendedAndAdditiveParts) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    auto additive = std::make_shared<Material>(Shader::Find("Particles/Additive"));
    auto* quads = Quads("quads");
    quads->Add({-32, -8, 40, 16}, {1, 0, 0, 0.5f});
    // The two quads overlap in columns 24 to 39, and this one has to be drawn second, as it was
    // added. Drawn the other way round, the green there would be halved to 64 by the red blended
    // over it.
    quads->Add({-8, -8, 40, 16}, {0, 1, 0, 0.5f}, additive);
    quads->SetSortingOrder(0);

    support::Image frame = harness.Frame();
    // Half of red 255 and half of blue 255 give 128 each. Alpha goes through the same blend: 0.5 *
    // 0.5 + 1 * 0.5 = 0.75, near 192. The tolerance of 2 allows for rounding.
    EXPECT_TRUE(PixelNear(frame.At(4, 32), {128, 0, 128, 192}, 2));   // half red over blue
    EXPECT_TRUE(PixelNear(frame.At(60, 32), {0, 128, 255, 255}, 2));  // green added to blue
    EXPECT_TRUE(PixelNear(frame.At(30, 32), {128, 128, 128, 255}, 2));
    EXPECT_EQ(harness.render().stats().drawCalls, 2);
    EXPECT_TRUE(support::MatchesReference(frame, "blending"));
}

TEST_F(RenderImage, AnInvertedStencilVariantDrawsOnlyOutsideTheMask) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    auto base = std::make_shared<Material>(Shader::Find("UI/Default"));
    // The mask writes 1 where it covers and no colour; the image shows where the stencil is not 1.
    auto mask = engine::StencilMaterial::Add(base, 1, engine::StencilOp::Replace,
                                             engine::CompareFunction::Always,
                                             static_cast<engine::ColorWriteMask>(0));
    // NotEqual to 1 passes where the mask wrote nothing; Keep leaves the stencil as the mask made
    // it.
    auto inverted = engine::StencilMaterial::Add(base, 1, engine::StencilOp::Keep,
                                                 engine::CompareFunction::NotEqual,
                                                 engine::ColorWriteMask::All, 1, 0);
    Quads("mask")->Add({-8, -8, 16, 16}, Color::green(), mask);
    // Order 1 puts the image after the mask, whose 1s have to be in the stencil before the image
    // is tested against them.
    Quads("image")->Add({-24, -24, 48, 48}, Color::red(), inverted)->SetSortingOrder(1);

    support::Image frame = harness.Frame();
    // The mask covers columns and rows 24 to 39 and the image 8 to 55, so (12, 12) is in the image
    // alone and (2, 2) in neither.
    EXPECT_EQ(frame.At(32, 32), kBlue);  // inside the mask: the background
    EXPECT_EQ(frame.At(12, 12), kRed);
    EXPECT_EQ(frame.At(2, 2), kBlue);
    EXPECT_TRUE(support::MatchesReference(frame, "stencil"));
}

// Red reads the float "_CornerMinX", green the colour "_Tint".
std::shared_ptr<Shader> GlobalReader() {
    // _CornerMinX is declared as a property with the default 0. _Tint is not declared, and the
    // materials of the test do not set it, so its value comes from the global.
    return std::make_shared<Shader>("Test/GlobalReader",
                                    Shader::Find("Unlit/Color")->vertexSource(),
                                    R"(#version 300 es
precision mediump float;
uniform float _CornerMinX;
uniform vec4 _Tint;
out vec4 fragColor;
void main() {
    fragColor = vec4(_CornerMinX, _Tint.g, 0.0, 1.0);
}
)",
                                    std::vector<engine::ShaderProperty>{{"_CornerMinX", 0.0f}},
                                    engine::RenderState{}, Shader::kGeometryQueue);
}

TEST_F(RenderImage, AGlobalValueIsReadWhereTheMaterialSetNoneOfItsOwn) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    auto shader = GlobalReader();
    auto global = std::make_shared<Material>(shader);
    auto own = std::make_shared<Material>(shader);
    // The same number as the property's default, but set on the material: that is enough to hide
    // the global, while the default alone is not.
    own->SetFloat("_CornerMinX", 0.0f);
    Shader::SetGlobalFloat("_CornerMinX", 1.0f);
    Shader::SetGlobalColor("_Tint", Color::green());
    Quads("global")->Add({-32, -32, 32, 64}, Color::white(), global);
    Quads("own")->Add({0, -32, 32, 64}, Color::white(), own);

    support::Image frame = harness.Frame();
    // The left half uses the material with nothing set: red 255 comes from the global 1, not from
    // the default 0.
    EXPECT_EQ(frame.At(10, 32), (Pixel{255, 255, 0, 255}));  // both globals
    EXPECT_EQ(frame.At(50, 32), kGreen);                     // its own 0 wins over the global 1
    EXPECT_TRUE(support::MatchesReference(frame, "global_value"));
}

TEST_F(RenderImage, AShaderThatDoesNotCompileDrawsTheErrorShaderAndIsLogged) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    auto broken = std::make_shared<Shader>(
        "Test/Broken", Shader::Find("Unlit/Color")->vertexSource(),
        "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = oops; }\n",
        std::vector<engine::ShaderProperty>{}, engine::RenderState{}, Shader::kGeometryQueue);
    Quads("broken")->Add({-16, -16, 32, 32}, Color::white(), std::make_shared<Material>(broken));
    Quads("fine")->Add({20, 20, 8, 8}, Color::green());

    // Capturing starts once the shader exists; the message is still caught, as compiling waits
    // until a frame draws with it.
    engine::LogCapture log;
    support::Image frame = harness.Frame();
    harness.Frame();
    EXPECT_EQ(frame.At(32, 32), kMagenta);
    EXPECT_EQ(frame.At(55, 8), kGreen);
    EXPECT_EQ(log.Count("shader Test/Broken does not compile"), 1u);  // once, not every frame
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "oops"));       // the compiler's text
    EXPECT_TRUE(support::MatchesReference(frame, "error_shader"));
}

// A full-screen sprite behind: the error shader must keep the broken sprite's place over it.
TEST_F(RenderImage, TheErrorShaderDrawsWhereItsSpriteIsOverABackground) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    // Blended and in the transparent queue; were its replacement drawn in an earlier queue, the
    // green quad could cover it.
    engine::RenderState blended;
    blended.blend = true;
    auto broken = std::make_shared<Shader>(
        "Test/BrokenSprite", Shader::Find("Unlit/Color")->vertexSource(), "not glsl",
        std::vector<engine::ShaderProperty>{}, blended, Shader::kDefaultTransparentQueue);
    struct Case {
        const char* what;
        std::shared_ptr<Shader> shader;
        int x;
    } cases[] = {{"a shader that does not compile", broken, 16}, {"a missing shader", nullptr, 48}};
    Quads("background")->Add({-32, -32, 64, 64}, Color::green());
    for (const Case& c : cases) {
        // x is the quad's centre column: 16 - 40 = -24, so the quad covers world -24 to -8, which
        // is columns 8 to 23.
        Quads(c.what)
            ->Add({static_cast<float>(c.x - 40), -8, 16, 16}, Color::white(),
                  std::make_shared<Material>(c.shader))
            ->SetSortingOrder(1);
    }
    support::Image frame = harness.Frame();
    for (const Case& c : cases)
        EXPECT_EQ(frame.At(c.x, 32), kMagenta) << c.what;
    EXPECT_EQ(frame.At(32, 4), kGreen);
}

TEST_F(RenderImage, TexturesAreUprightAndSampledAsTheirModesSay) {
    support::RenderHarness harness(engine_, 64, 64);
    RENDER_OR_SKIP(harness);
    PixelCamera(64);
    // Rows from the top: red, green / blue, white.
    auto bytes = [](std::initializer_list<int> values) {
        std::vector<std::byte> out;
        for (int v : values)
            out.push_back(static_cast<std::byte>(v));
        return out;
    };
    auto texture = std::make_shared<engine::Texture2D>(
        2, 2, bytes({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}));
    texture->SetFilterMode(engine::FilterMode::Point);
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    material->SetMainTexture(texture);
    // Each texel covers 16 x 16 pixels, from column and row 16 on, so the four pixels read below
    // lie near the quad's four corners, one in each texel.
    Quads("texture")->Add({-16, -16, 32, 32}, Color::white(), material);

    support::Image frame = harness.Frame();
    EXPECT_EQ(frame.At(17, 17), kRed);
    EXPECT_EQ(frame.At(46, 17), kGreen);
    EXPECT_EQ(frame.At(17, 46), kBlue);
    EXPECT_EQ(frame.At(46, 46), kWhite);
    EXPECT_TRUE(support::MatchesReference(frame, "texture_point"));

    // Bilinear and changed after the first upload: the copy follows; between texel centres
    // the colours mix.
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    frame = harness.Frame();
    // Pixel (32, 24) is sampled at its centre, half a pixel past the midpoint of red and green and
    // half a pixel towards the lower row, which gives about (120, 135, 8); hence the tolerance of
    // 8.
    EXPECT_TRUE(PixelNear(frame.At(32, 24), {128, 128, 0, 255}, 8));
}

}  // namespace
