/*
 * Steps an engine frame by frame and checks when a source ends, where its clip position stands and
 * what holds or stops it. A test puts a source on a silent clip, starts it, runs frames and reads
 * isPlaying() and time(); as a frame mixes 800 sample frames at 48000 a second, both can be worked
 * out exactly. The listener's pause and volume are set through static calls but go with the
 * engine, so a test's own engine starts them afresh.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace {

using audio_test::SilentClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;

// 1/60 s on the fixed clock.
constexpr int64_t kFrame = 800;

class AudioSourceTest : public ::testing::Test {
  protected:
    // The object is active when the component is added, so the clip comes too late for play on
    // awake to start it here. The caller has to start the sound itself.
    AudioSource* MakeSource(int64_t clipFrames, bool playOnAwake = false) {
        GameObject* object = GameObject::Create("source");
        auto* source = object->AddComponent<AudioSource>();
        source->SetPlayOnAwake(playOnAwake);
        source->SetClip(SilentClip(clipFrames));
        return source;
    }
    // The frame (1-based) in which the source stops playing; 0 when it plays past `limit`.
    int FramesUntilEnd(const AudioSource& source, int limit = 1000) {
        // isPlaying is read after the frame's mix, and the count starts at this call, whatever ran
        // before it.
        for (int frame = 1; frame <= limit; ++frame) {
            engine_.RunFrame();
            if (!source.isPlaying()) return frame;
        }
        return 0;
    }

    engine::Engine engine_;
};

TEST_F(AudioSourceTest, AClipEndsInTheFrameWhoseMixReachesItsEnd) {
    struct Case {
        const char* name;
        int64_t clipFrames;
        float pitch;
        int endFrame;
    };
    // A mix takes 800 * pitch frames of the clip. 1601 frames leave one over after two mixes, so
    // the end falls in frame 3; 48000 at pitch 2 go at 1600 a mix, 30 in all; 800 at pitch 0.5 go
    // at 400 a mix, so 2. The empty clip still counts as playing until the first mix.
    constexpr Case kCases[] = {
        {"two frames long", 2 * kFrame, 1.0f, 2},
        {"a little over two frames", 2 * kFrame + 1, 1.0f, 3},
        {"one second", 48000, 1.0f, 60},
        {"one second at pitch 2", 48000, 2.0f, 30},
        {"one frame at pitch 0.5", kFrame, 0.5f, 2},
        {"an empty clip", 0, 1.0f, 1},
    };
    for (const Case& c : kCases) {
        AudioSource* source = MakeSource(c.clipFrames);
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying()) << c.name;
        EXPECT_EQ(FramesUntilEnd(*source), c.endFrame) << c.name;
        // Running to the end rewinds the clip just as Stop does.
        EXPECT_FLOAT_EQ(source->time(), 0.0f) << c.name;
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds) {
    AudioSource* source = MakeSource(48000);
    source->Play();
    engine_.RunFrames(6);
    // 6 frames of 800 are 4800 of 48000, so 0.1 s.
    EXPECT_FLOAT_EQ(source->time(), 0.1f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    engine_.RunFrames(10);
    EXPECT_FLOAT_EQ(source->time(), 0.1f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    engine_.RunFrames(6);
    EXPECT_FLOAT_EQ(source->time(), 0.2f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // Play restarts a playing clip.
    source->Play();
    engine_.RunFrames(3);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, SetTimeStartsPlayPartWay) {
    AudioSource* source = MakeSource(48000);
    source->SetTime(0.5f);
    source->Play();
    // Half a second leaves 24000 frames of the clip, 30 mixes of 800.
    EXPECT_EQ(FramesUntilEnd(*source), 30);
    source->SetTime(5.0f);  // past the end: at the end
    EXPECT_FLOAT_EQ(source->time(), 1.0f);
}

TEST_F(AudioSourceTest, ALoopWrapsAndGoesOn) {
    AudioSource* source = MakeSource(1000);
    source->SetLoop(true);
    source->Play();
    engine_.RunFrames(3);  // 2400 frames: twice round and 400 in
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 400.0f / 48000.0f);
    // Here 0 is the wanted answer: the loop outlived the limit of 200 frames.
    EXPECT_EQ(FramesUntilEnd(*source, 200), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndKeepTheSourcePlaying) {
    AudioSource* source = MakeSource(4 * kFrame);
    source->Play();
    // The clip ends in frame 4 and the one-shot in frame 6; isPlaying lasts as long as the longer
    // of the two.
    source->PlayOneShot(SilentClip(6 * kFrame), 0.5f);
    EXPECT_EQ(FramesUntilEnd(*source), 6);

    // A one-shot alone, then Stop ends every one-shot.
    source->SetClip(nullptr);
    source->PlayOneShot(SilentClip(2 * kFrame));
    EXPECT_EQ(FramesUntilEnd(*source), 2);
    source->PlayOneShot(SilentClip(2 * kFrame));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsSourcesThatDoNotIgnoreIt) {
    AudioSource* held = MakeSource(48000);
    AudioSource* ignoring = MakeSource(48000);
    ignoring->SetIgnoreListenerPause(true);
    held->Play();
    ignoring->Play();
    engine_.RunFrames(6);
    AudioListener::SetPause(true);
    engine_.RunFrames(12);
    // Unlike Pause, the listener's pause leaves isPlaying true and only stops the position. The
    // ignoring source has run 6 + 12 = 18 frames by now, 14400 of 48000, so 0.3 s.
    EXPECT_TRUE(held->isPlaying());
    EXPECT_FLOAT_EQ(held->time(), 0.1f);
    EXPECT_FLOAT_EQ(ignoring->time(), 0.3f);
    AudioListener::SetPause(false);
    engine_.RunFrames(6);
    EXPECT_FLOAT_EQ(held->time(), 0.2f);
    // At 0.2 s the clip has 38400 frames left, which take 48 mixes.
    EXPECT_EQ(FramesUntilEnd(*held), 48);
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotStopSound) {
    AudioSource* source = MakeSource(2 * kFrame);
    source->Play();
    // The clip must still end in frame 2: the mix doesn't follow scaled time.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(FramesUntilEnd(*source), 2);
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnAwakePlaysOnEveryActivation) {
    AudioSource* source = MakeSource(48000, true);
    EXPECT_FALSE(source->isPlaying());  // the clip came after the component was enabled
    source->PlayIfOnAwake();
    EXPECT_TRUE(source->isPlaying());
    engine_.RunFrames(6);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->Play();  // refused while inactive
    EXPECT_FALSE(source->isPlaying());
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Disabling the component alone stops the sound too, with the object still active.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SettersClampToTheirRanges) {
    AudioSource* source = MakeSource(kFrame);
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetPitch(-5.0f);
    EXPECT_FLOAT_EQ(source->pitch(), -3.0f);
    // A negative pitch holds the clip where it is.
    source->Play();
    engine_.RunFrames(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    AudioListener::SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    // Not a number leaves each value as it was.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a plain range clamp can let it through; the setters have
    // to turn it away on its own account.
    source->SetVolume(nan);
    source->SetPitch(nan);
    source->SetTime(nan);
    AudioListener::SetVolume(nan);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), -3.0f);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST(AudioListenerTest, StateBelongsToTheRunningEngine) {
    {
        engine::Engine engine;
        AudioListener::SetPause(true);
        AudioListener::SetVolume(0.25f);
        EXPECT_TRUE(AudioListener::pause());
    }
    // The inner block has ended the first engine by now, so its pause and its volume of 0.25 must
    // be gone with it.
    engine::Engine engine;
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

}  // namespace
