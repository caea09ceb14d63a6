// A posed skeleton rendered headless: pixels where the picture is known, then the reference.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRig.h"
#include "support/RenderHarness.h"

namespace {

using support::Pixel;

constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};

// The left half red (the body), the right half green (the hand).
std::shared_ptr<engine::Texture2D> Halves() {
    std::vector<std::byte> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Pixel& p = x < 8 ? kRed : kGreen;
            for (int channel : p)
                rgba.push_back(static_cast<std::byte>(channel));
        }
    }
    auto texture = std::make_shared<engine::Texture2D>(16, 16, std::move(rgba));
    texture->SetFilterMode(engine::FilterMode::Point);
    return texture;
}

TEST(SkeletonImage, ARaisedArmDrawsItsHandBesideTheTurnedBody) {
    engine::Engine engine;
    support::RenderHarness harness(engine, 64, 64);
    RENDER_OR_SKIP(harness);
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 32;
    camera->backgroundColor = engine::Color::black();

    nlohmann::json document = skeleton_test::RigDocument();
    document["slots"][1]["color"] = {1, 1, 1, 1};
    document["animations"]["raise"] = {
        {"bones", {{"arm", {{"rotate", {{{"time", 0}, {"value", 90}}}}}}}}};
    auto* unit = engine::GameObject::Create("unit")->AddComponent<engine::SkeletonAnimation>();
    unit->pixelsPerUnit = 1;
    unit->SetSkeletonData(skeleton_test::LoadRig(document, Halves()));
    unit->GetAnimationState()->SetAnimation(0, "raise", true);

    support::Image frame = harness.Frame();
    // The body spans world x 2..18 and y -4..4, the raised hand x 6..10 and y 4..6; a pixel
    // row is 32 less the world y.
    EXPECT_EQ(frame.At(42, 32), kRed);
    EXPECT_EQ(frame.At(40, 27), kGreen);
    EXPECT_EQ(frame.At(42, 24), kBlack);  // where the hand is in the set-up pose
    EXPECT_EQ(frame.At(10, 10), kBlack);
    EXPECT_TRUE(support::MatchesReference(frame, "skeleton_raised_arm"));
}

}  // namespace
