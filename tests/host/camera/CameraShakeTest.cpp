/*
 * Checks that a shake moves the camera only for a while and leaves nothing behind. Each test
 * starts a shake on a camera at (1, 2, -10), steps the engine frame by frame and compares
 * positions after each frame. Random and the time scale are process-wide, so tests seed the one
 * before relying on it and set the other back.
 */
#include "host/camera/CameraShake.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

using engine::Vector3;
using host::CameraShake;

// Moves its object along x every frame, as a panning camera script would.
class Pan : public engine::Behaviour {
  public:
    // Adds to whatever position it reads, so an offset still applied at that moment would be
    // carried along for good and show up in the final position.
    void Update() override {
        transform()->SetLocalPosition(transform()->localPosition() + Vector3(0.05f, 0, 0));
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class CameraShakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera_ = engine::GameObject::Create("Main Camera");
        camera_->transform()->SetLocalPosition({1, 2, -10});
        shake_ = camera_->AddComponent<CameraShake>();
    }

    // The camera's position after each of `frames` frames.
    std::vector<Vector3> Run(int frames) {
        std::vector<Vector3> path;
        for (int i = 0; i < frames; ++i) {
            engine_.RunFrame();
            path.push_back(camera_->transform()->localPosition());
        }
        return path;
    }

    engine::Engine engine_;
    engine::GameObject* camera_ = nullptr;
    CameraShake* shake_ = nullptr;
};

// The shake lasts 0.5 s, or 30 frames of 1/60 s, and the last ten of the 40 run without it. The
// loop stops at 29 because the offset may already be zero on the final frame.
TEST_F(CameraShakeTest, APanDuringTheShakeIsKeptAndNoOffsetIsLeft) {
    camera_->AddComponent<Pan>();
    shake_->Shake(0.5f, 1.0f);
    std::vector<Vector3> path = Run(40);
    EXPECT_FALSE(shake_->isShaking());
    for (int frame = 0; frame < 29; ++frame) {
        Vector3 panned(1 + 0.05f * static_cast<float>(frame + 1), 2, -10);
        Vector3 offset = path[frame] - panned;
        EXPECT_NE(offset, Vector3::zero()) << frame;
        EXPECT_NEAR(offset.z, 0, 1e-6f) << "only x and y shake";
        // The limit falls evenly from the strength to zero: 1.0 at frame 0, 0.5 at frame 15 and
        // about 0.07 at frame 28.
        float reach = 1.0f - static_cast<float>(frame) / 60.0f / 0.5f;
        EXPECT_LE(std::abs(offset.x), reach + 1e-4f) << frame;
        EXPECT_LE(std::abs(offset.y), reach + 1e-4f) << frame;
    }
    ExpectNear(path.back(), {1 + 0.05f * 40, 2, -10});
}

// No frame runs between SetEnabled(false) or Stop() and the check after it, so the offset must be
// taken off within the call.
TEST_F(CameraShakeTest, DisablingOrStoppingMidShakeLeavesTheOwnPositionExactly) {
    shake_->Shake(1.0f, 0.5f);
    Run(10);
    EXPECT_NE(camera_->transform()->localPosition(), Vector3(1, 2, -10));
    shake_->SetEnabled(false);
    EXPECT_FALSE(shake_->isShaking());
    EXPECT_EQ(camera_->transform()->localPosition(), Vector3(1, 2, -10));
    Run(3);
    EXPECT_EQ(camera_->transform()->localPosition(), Vector3(1, 2, -10));

    shake_->SetEnabled(true);
    shake_->Shake(1.0f, 0.5f);
    Run(5);
    shake_->Stop();
    EXPECT_EQ(camera_->transform()->localPosition(), Vector3(1, 2, -10));
}

// A shake of 0.25 s ends after 15 of the 20 frames, so the second one starts from rest. Equal
// seeds then have to give equal paths.
TEST_F(CameraShakeTest, ASeedRepeatsTheShake) {
    engine::Random::InitState(7);
    shake_->Shake(0.25f, 1.0f);
    std::vector<Vector3> first = Run(20);
    engine::Random::InitState(7);
    shake_->Shake(0.25f, 1.0f);
    EXPECT_EQ(Run(20), first);
    EXPECT_EQ(first.back(), Vector3(1, 2, -10));
}

// At scale 0 the first shake never ends by itself. The second call replaces it with one that
// counts unscaled time, and its 15 frames pass within the 20 run.
TEST_F(CameraShakeTest, UnscaledShakesRunWhileScaledTimeIsStopped) {
    engine::Time::SetTimeScale(0);
    shake_->Shake(0.25f, 1.0f);
    Run(20);
    EXPECT_TRUE(shake_->isShaking()) << "scaled time does not pass";
    shake_->Shake(0.25f, 1.0f, true);
    Run(20);
    EXPECT_FALSE(shake_->isShaking());
    EXPECT_EQ(camera_->transform()->localPosition(), Vector3(1, 2, -10));
    shake_->Shake(0, 1.0f);
    EXPECT_FALSE(shake_->isShaking()) << "no duration, no shake";
    engine::Time::SetTimeScale(1);
}

}  // namespace
