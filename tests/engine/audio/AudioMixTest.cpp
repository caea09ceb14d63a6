/*
 * Plays constant or ramp clips through the mixer and checks the exact samples an
 * AudioFrameRecorder receives. The tests advance sound in three ways: whole engine frames of 800
 * audio frames each, a direct Mix call for a chosen count, and Step with a time in seconds. The
 * recorder is attached in the fixture's constructor and keeps adding frames until it is cleared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioFrameRecorder.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace {

using audio_test::ConstantClip;
using engine::AudioClip;
using engine::AudioFrameRecorder;
using engine::AudioMixer;
using engine::AudioSource;

// Looping lets a clip of any length fill the whole run; the clips of 1000 and 300 frames here are
// shorter than the 2400 frames checked.
AudioSource* PlayLooped(std::shared_ptr<AudioClip> clip, float volume = 1.0f) {
    auto* source = engine::GameObject::Create("source")->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->SetLoop(true);
    source->Play();
    return source;
}

class AudioMixTest : public ::testing::Test {
  protected:
    AudioMixTest() { AudioMixer::Current().AddOutput(recorder_); }

    // Declared before the recorder and built before the constructor body, which needs a current
    // mixer to attach to.
    engine::Engine engine_;
    std::shared_ptr<AudioFrameRecorder> recorder_ = std::make_shared<AudioFrameRecorder>();
};

TEST_F(AudioMixTest, SourcesSumWithTheirGains) {
    struct Case {
        const char* name;
        float left;
        float right;
        void (*setUp)();
    };
    // Expected levels are plain arithmetic: 0.8 * 0.5 = 0.4 at half volume, 0.8 * 0.25 = 0.2
    // through the listener, and 0.3 + 0.4 * 0.5 = 0.5 for the one-shot. That one-shot does not
    // loop, so its 4000 frames have to outlast the run.
    const Case kCases[] = {
        {"mono at half volume to both sides", 0.4f, 0.4f,
         [] { PlayLooped(ConstantClip(1000, {0.8f}), 0.5f); }},
        {"stereo keeps its sides", 0.2f, -0.6f,
         [] {
             PlayLooped(ConstantClip(1000, {0.2f, -0.6f}));
         }},
        {"two sources sum", 0.5f, 0.5f,
         [] {
             PlayLooped(ConstantClip(1000, {0.25f}));
             PlayLooped(ConstantClip(300, {0.25f}));
         }},
        {"mute is silence", 0.0f, 0.0f,
         [] { PlayLooped(ConstantClip(1000, {0.8f}))->SetMute(true); }},
        {"listener volume scales the mix", 0.2f, 0.2f,
         [] {
             PlayLooped(ConstantClip(1000, {0.8f}));
             engine::AudioListener::SetVolume(0.25f);
         }},
        {"a one-shot at its volume scale over the clip", 0.5f, 0.5f,
         [] {
             PlayLooped(ConstantClip(1000, {0.3f}))->PlayOneShot(ConstantClip(4000, {0.4f}), 0.5f);
         }},
    };
    for (const Case& c : kCases) {
        // The cases share one engine, so sources left from the previous case would add to the sum,
        // and the listener volume would stay at 0.25 after the case that lowers it.
        engine::Engine::Current().world().DestroyAll();
        engine::AudioListener::SetVolume(1.0f);
        c.setUp();
        recorder_->Clear();
        engine_.RunFrames(3);
        ASSERT_EQ(recorder_->frames(), 2400) << c.name;
        // A stride of 97 takes 25 samples and does not line up with the 800-frame blocks or the
        // clip lengths, so it lands at varying places within both.
        for (int64_t i = 0; i < recorder_->frames(); i += 97) {
            EXPECT_FLOAT_EQ(recorder_->left(i), c.left) << c.name << " frame " << i;
            EXPECT_FLOAT_EQ(recorder_->right(i), c.right) << c.name << " frame " << i;
        }
    }
}

// One silent engine frame puts the start at 800, and 1000 frames of clip put the end at 1800, in
// the middle of the third engine frame. Sound must stop there, not at the block's edge.
TEST_F(AudioMixTest, AClipIsHeardFromItsPlayToItsEnd) {
    auto* source = engine::GameObject::Create("source")->AddComponent<AudioSource>();
    source->SetClip(ConstantClip(1000, {0.5f}));
    engine_.RunFrames(1);
    source->Play();
    engine_.RunFrames(2);
    EXPECT_FLOAT_EQ(recorder_->Peak(0, 800), 0.0f);
    EXPECT_FLOAT_EQ(recorder_->Peak(800, 1800), 0.5f);
    EXPECT_FLOAT_EQ(recorder_->Peak(1800, 2400), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMixTest, PitchReadsBetweenFramesLinearly) {
    std::vector<float> ramp;
    for (int i = 0; i < 8; ++i)
        ramp.push_back(0.1f * static_cast<float>(i));
    auto* source = engine::GameObject::Create("source")->AddComponent<AudioSource>();
    source->SetClip(std::make_shared<AudioClip>(AudioClip::kMixRate, 1, 8, ramp));
    source->SetPitch(0.5f);
    source->Play();
    AudioMixer::Current().Mix(16);
    // At half pitch, output frame i reads clip position i / 2, so frame 3 falls between 0.1 and
    // 0.2 and gives 0.15. Frame 15 reads position 7.5, halfway between the last sample, 0.7, and
    // silence, which gives 0.35.
    const float expected[] = {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f,
                              0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.35f};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(recorder_->left(i), expected[i], 1e-6f) << "frame " << i;
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMixTest, AFractionalFrameRateCarriesOver) {
    AudioMixer& mixer = AudioMixer::Current();
    // The mixer's count is a running total, so the test compares the difference. Each step is
    // worth 6857.14 frames; dropping the fraction each time would end at 47999.
    const int64_t before = mixer.mixedFrames();
    // 1/7 s does not divide 48 kHz; seven steps still make one second.
    for (int i = 0; i < 7; ++i)
        mixer.Step(1.0 / 7.0);
    EXPECT_EQ(mixer.mixedFrames() - before, 48000);
}

}  // namespace
