// AudioManager and Audio on the fixed clock: what the sources do and what the mix holds.
#include "host/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "AudioTestTree.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "host/audio/Audio.h"
#include "support/Frames.h"

namespace {

using audio_test::kFrameMix;
using engine::Ref;
using host::Audio;
using host::AudioManager;

// 0.25 s of the mix is 15 frames of the clock.
constexpr int kClipFrames = 15;

// Adds the play-and-wait step that these tests build on. The start member is shared: each
// PlayAndStart overwrites it, so after two calls it belongs to the later sound.
class AudioManagerTest : public audio_test::AudioTestTree {
  protected:
    // Plays `define`, waits for its object (the newest child) and for its source to start;
    // `start` is then the first mix frame it can be heard in.
    Audio* PlayAndStart(const std::string& define) {
        // A new object is appended last, so the count before Play is its index.
        const int before = sounds->transform()->childCount();
        AudioManager::Play(Define(define));
        // On a first Play the config still has to load, so the object appears some frames later.
        EXPECT_TRUE(RunUntilChildren(before + 1));
        Audio* audio = Child(before)->GetComponent<Audio>();
        engine.RunFrames(1);
        // The recorder's count is also the index of the next mix frame.
        start = recorder->frames();
        return audio;
    }
    // The Ref and the source are checked first, so an object that is gone counts as not playing.
    static bool Playing(const Ref<Audio>& audio) {
        return audio && audio->audioSource && audio->audioSource->isPlaying();
    }

    int64_t start = 0;
};

TEST_F(AudioManagerTest, APlayedSoundIsHeardAtItsLevelUntilItEndsThenItsObjectGoes) {
    Register("hit", "sounds/quarter");
    // Held in a Ref, which can still be asked whether the object lives after it is destroyed.
    Ref<Audio> audio = PlayAndStart("hit");
    ASSERT_TRUE(Playing(audio));
    EXPECT_EQ(Peak(0, start), 0.0f) << "silence before the sound";
    // 14 of the clip's 15 frames, so the sound must still be going.
    engine.RunFrames(kClipFrames - 1);
    EXPECT_TRUE(Playing(audio));
    EXPECT_NEAR(Peak(start, start + 1), 0.5f, 1e-3) << "heard from the first mix after Play";
    EXPECT_NEAR(Peak(start, recorder->frames()), 0.5f, 1e-3);
    EXPECT_FALSE(audio->autoDestroy == false) << "a sound that is not cached destroys itself";
    // The 15th frame ends the clip.
    engine.RunFrames(1);
    EXPECT_FALSE(audio.IsAlive()) << "destroyed in the frame its clip ended";
    EXPECT_EQ(recorder->frames() - start, kClipFrames * kFrameMix);
    // The range is the clip's last mix frame alone, still at full level, so the end was not cut
    // short.
    EXPECT_EQ(Peak(start + kClipFrames * kFrameMix - 1, recorder->frames()), 0.5f);
    // One more frame gives some mix after the end to look at.
    engine.RunFrames(1);
    EXPECT_EQ(Peak(start + kClipFrames * kFrameMix, recorder->frames()), 0.0f);
}

TEST_F(AudioManagerTest, MutedPlaysMakeTheObjectWhichStopsAtOnceWhilePlayingSoundsGoOn) {
    Register("ongoing", "sounds/loop");
    Register("plain", "sounds/quarter");
    Register("kept", "sounds/quarter", true);
    // Started before muting, as the sound that must go on.
    Ref<Audio> ongoing = PlayAndStart("ongoing");
    AudioManager::Mute(true);
    const int64_t mutedFrom = recorder->frames();
    struct Case {
        const char* define;
        bool destroyed;
    } cases[] = {{"plain", true}, {"kept", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.define);
        const int before = sounds->transform()->childCount();
        AudioManager::Play(Define(c.define));
        ASSERT_TRUE(RunUntilChildren(before + 1));
        // Taken before more frames run, since the plain sound's object is destroyed in them.
        Ref<engine::GameObject> object = Child(before);
        engine.RunFrames(2);
        // A muted sound is treated like one that ended: an uncached object is destroyed, a cached
        // one is kept inactive.
        if (c.destroyed) {
            EXPECT_FALSE(object.IsAlive());
        } else {
            ASSERT_TRUE(object.IsAlive());
            EXPECT_FALSE(object->activeSelf()) << "a cached sound is deactivated";
            EXPECT_FALSE(object->GetComponent<engine::AudioSource>()->isPlaying());
        }
    }
    EXPECT_TRUE(Playing(ongoing)) << "muting holds only what starts afterwards";
    // Only the looping sound is heard: one 0.5 clip, never two.
    EXPECT_NEAR(Peak(mutedFrom, recorder->frames()), 0.5f, 1e-3);
    AudioManager::Stop(ongoing->id);
    engine.RunFrames(2);
    // Read two frames after Stop, so the tail of the loop is not in the measured range.
    const int64_t quiet = recorder->frames();
    AudioManager::Play(Define("plain"));
    // 30 frames are twice the clip's length, enough for the sound to show up if it were played.
    engine.RunFrames(30);
    EXPECT_EQ(Peak(quiet, recorder->frames()), 0.0f) << "muted is silence";
}

TEST_F(AudioManagerTest, ACachedSoundReplayedWhilePlayingLeavesTheOldOneToFinish) {
    Register("coin", "sounds/quarter", true);
    Ref<Audio> first = PlayAndStart("coin");
    // Five frames in, the clip has ten left, so the kept object is busy and Play has to make a
    // second one.
    engine.RunFrames(5);
    Ref<Audio> second = PlayAndStart("coin");
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->autoDestroy) << "the old object destroys itself when it ends";
    EXPECT_FALSE(second->autoDestroy);
    EXPECT_TRUE(Playing(first));
    EXPECT_TRUE(Playing(second));
    engine.RunFrames(1);
    // start now belongs to the second sound, and two clips at 0.5 add up to 1.
    EXPECT_NEAR(Peak(start, start + 1), 1.0f, 1e-3) << "both are heard";
    // With the frame above this makes 15 since the second start, so both clips have ended.
    engine.RunFrames(kClipFrames - 1);
    EXPECT_FALSE(first.IsAlive());
    ASSERT_TRUE(second.IsAlive());
    EXPECT_FALSE(second->gameObject()->activeSelf()) << "the kept one waits, inactive";
    // The next Play takes the kept object again.
    const int children = sounds->transform()->childCount();
    // The config is loaded by now, so the replay happens inside Play and is checked without
    // running a frame.
    AudioManager::Play(Define("coin"));
    EXPECT_TRUE(Playing(second));
    EXPECT_EQ(sounds->transform()->childCount(), children);
}

TEST_F(AudioManagerTest, ACachedSoundPlayedTwiceBeforeItsConfigLoadedKeepsOneObject) {
    Register("coin", "sounds/quarter", true);
    const int before = sounds->transform()->childCount();
    // Neither call finds a kept object, because none exists until the config has loaded, so two
    // objects appear.
    AudioManager::Play(Define("coin"));
    AudioManager::Play(Define("coin"));
    ASSERT_TRUE(RunUntilChildren(before + 2));
    // The clip's length plus two spare frames for starting and for removing the earlier object.
    engine.RunFrames(kClipFrames + 2);
    EXPECT_EQ(sounds->transform()->childCount(), before + 1) << "the earlier one went";
    AudioManager::Play(Define("coin"));
    EXPECT_EQ(sounds->transform()->childCount(), before + 1) << "the kept one plays again";
    // With the earlier object gone, the survivor sits at the index where the first one was.
    EXPECT_TRUE(Child(before)->activeSelf());
}

TEST_F(AudioManagerTest, ACachedSoundThatEndedPlaysTheSameObjectFromTheStart) {
    Register("coin", "sounds/quarter", true);
    Ref<Audio> audio = PlayAndStart("coin");
    // 16 frames, one past the clip's end, leave the object idle.
    engine.RunFrames(kClipFrames + 1);
    ASSERT_TRUE(audio.IsAlive());
    ASSERT_FALSE(audio->gameObject()->activeSelf());
    const int children = sounds->transform()->childCount();
    // Read before Play, because the replay starts at once. PlayAndStart waits for a new child and
    // would not find one here.
    const int64_t replayed = recorder->frames();
    AudioManager::Play(Define("coin"));
    EXPECT_TRUE(audio->gameObject()->activeSelf());
    EXPECT_TRUE(Playing(audio));
    // No frame has run since Play, so the rewound source is at exactly 0.
    EXPECT_EQ(audio->audioSource->time(), 0.0f);
    EXPECT_EQ(sounds->transform()->childCount(), children) << "no new object";
    engine.RunFrames(kClipFrames);
    EXPECT_FALSE(audio->gameObject()->activeSelf());
    EXPECT_NEAR(Peak(replayed, replayed + kClipFrames * kFrameMix), 0.5f, 1e-3);
}

TEST_F(AudioManagerTest, ALoopPlaysUntilStoppedOrForItsPlaySecond) {
    const int32_t id = Register("alarm", "sounds/loop");
    Ref<Audio> endless = PlayAndStart("alarm");
    Ref<Audio> limited = PlayAndStart("alarm");
    // Set on this object, not on the config, so the other sound with the same id stays endless.
    // Half a second is 30 frames of the clock.
    limited->playSecond = 0.5f;
    // 29 frames stay below the limit, and the 2 that follow pass it.
    engine.RunFrames(29);
    EXPECT_TRUE(Playing(limited));
    engine.RunFrames(2);
    EXPECT_FALSE(limited.IsAlive()) << "stopped after half a second";
    engine.RunFrames(4 * kClipFrames);
    EXPECT_TRUE(Playing(endless)) << "playSecond 0 has no limit";
    // Looks at the latest frame alone, where one loop at 0.5 is left.
    EXPECT_NEAR(Peak(recorder->frames() - kFrameMix, recorder->frames()), 0.5f, 1e-3);
    AudioManager::Stop(id);
    // Stop ends the sound; its object goes in the next frame.
    engine.RunFrames(1);
    EXPECT_FALSE(endless.IsAlive());
}

TEST_F(AudioManagerTest, VolumeClassesAreReadOnceWhenASoundStarts) {
    Register("minor", "sounds/minor");
    Register("kept", "sounds/minor", true);
    // Set before the sounds start, because that is when the source takes its volume.
    AudioManager::SetVolumeLevel(1, 0.5f);
    Ref<Audio> minor = PlayAndStart("minor");
    Ref<Audio> kept = PlayAndStart("kept");
    // Changed while both sounds play, and must not reach them.
    AudioManager::SetVolumeLevel(1, 0.2f);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(minor->audioSource->volume(), 0.5f);
    // Each sound peaks at 0.25, so the two together give 0.5.
    EXPECT_NEAR(Peak(start, start + kFrameMix), 0.5f, 1e-3) << "two sounds at 0.5 × 0.5";
    // Long enough for both to end, so that the kept object is idle and the next Play reuses it.
    engine.RunFrames(kClipFrames);
    AudioManager::Play(Define("kept"));
    ASSERT_TRUE(Playing(kept));
    EXPECT_FLOAT_EQ(kept->audioSource->volume(), 0.5f) << "a kept sound keeps its first volume";
    Ref<Audio> later = PlayAndStart("minor");
    // An uncached sound gets a new object and so reads the level afresh.
    EXPECT_FLOAT_EQ(later->audioSource->volume(), 0.2f);
}

TEST_F(AudioManagerTest, OnlyTheThreeClassesHaveALevel) {
    struct Case {
        int32_t index;
        // Outside 0 to 2 a level reads as 1 and setting it has no effect.
        float after;
    } cases[] = {{0, 0.5f}, {2, 0.5f}, {3, 1.0f}, {-1, 1.0f}, {100, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(AudioManager::GetVolumeLevel(c.index), 1.0f);
        AudioManager::SetVolumeLevel(c.index, 0.5f);
        EXPECT_EQ(AudioManager::GetVolumeLevel(c.index), c.after);
    }
    // Class 1 is in none of the cases, so this shows whether a write landed on a neighbour.
    EXPECT_EQ(AudioManager::volumeLevel[1], 1.0f);
}

TEST_F(AudioManagerTest, ATakenIdOrDefineFailsAndEntersNothing) {
    const int32_t id = Register("first", "sounds/quarter");
    const int32_t newId = Id();
    struct Case {
        const char* name;
        int32_t id;
        std::string define;
    } cases[] = {{"taken id, new define", id, Define("second")},
                 {"new id, taken define", newId, Define("first")},
                 {"both taken", id, Define("first")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asks for a looping sound, unlike the first registration, so the two configs can be told
        // apart below.
        EXPECT_THROW(AudioManager::RegisterConfig(c.id, c.define, "sounds/loop", true, false),
                     std::invalid_argument);
    }
    // The free keys of the failed calls must still be unknown.
    AudioManager::Play(Define("second"));
    AudioManager::Play(newId);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Can't find define(" + Define("second") + ") audio config!"));
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "[AudioManager.Play]: Can't find id(" + std::to_string(newId) + ") audio config!"));
    // The first registration still holds under both keys, with its own config.
    AudioManager::Play(id);
    // One object is made by id and, below, one by define, since both keys must lead to the first
    // config.
    ASSERT_TRUE(RunUntilChildren(1));
    Ref<Audio> byId = Child(0)->GetComponent<Audio>();
    Ref<Audio> byDefine = PlayAndStart("first");
    EXPECT_FALSE(byId->config->loop);
    EXPECT_FALSE(byDefine->config->loop);
    EXPECT_FALSE(byDefine->autoDestroy == false);
}

TEST_F(AudioManagerTest, AConfigThatDoesNotLoadIsAnErrorAndMakesNoObject) {
    struct Case {
        const char* res;
    } cases[] = {{"sounds/broken"}, {"sounds/nothing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.res);
        Register(c.res, c.res);
        AudioManager::Play(Define(c.res));
        const std::string line = std::string("[AudioManager.PlayAudio]: ") + c.res + " Can't Load!";
        // Loading takes real time, not time of the fixed clock, so frames are repeated with short
        // pauses for up to five seconds.
        EXPECT_TRUE(support::RunFramesUntil(
            engine, [&] { return log.Contains(engine::LogLevel::Error, line); },
            {.wall = std::chrono::seconds(5), .pause = std::chrono::microseconds(200)}, line));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sounds/broken.wav"))
        << "the clip's own load error names it";
    EXPECT_EQ(sounds->transform()->childCount(), 0);
}

TEST_F(AudioManagerTest, StopTouchesOnlyActiveDirectChildrenOfTheId) {
    const int32_t id = Register("alarm", "sounds/loop");
    Register("other", "sounds/loop");
    Ref<Audio> direct = PlayAndStart("alarm");
    Ref<Audio> otherId = PlayAndStart("other");
    // This sound and the next share the id with the direct one, and each will miss one condition
    // for being stopped.
    Ref<Audio> nested = PlayAndStart("alarm");
    Ref<Audio> inactive = PlayAndStart("alarm");
    // Now a grandchild of sounds, which Stop does not reach.
    nested->transform()->SetParent(otherId->transform(), false);
    // An inactive child keeps its source's state: it would play again when activated.
    inactive->gameObject()->SetActive(false);
    AudioManager::Stop(id);
    // The source is silenced within Stop, before a frame runs; destroying the object takes the
    // next frame.
    EXPECT_FALSE(direct->audioSource->isPlaying());
    EXPECT_TRUE(Playing(otherId));
    EXPECT_TRUE(Playing(nested));
    engine.RunFrames(1);
    EXPECT_FALSE(direct.IsAlive());
    EXPECT_TRUE(nested.IsAlive());
    EXPECT_TRUE(inactive.IsAlive());
}

TEST_F(AudioManagerTest, TheListenersPauseHoldsSoundsThatDoNotIgnoreIt) {
    struct Case {
        bool ignorePause;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ignorePause);
        // A define can be registered once, so each round uses its own.
        Register(c.ignorePause ? "ignoring" : "held", "sounds/quarter", false, c.ignorePause);
        Ref<Audio> audio = PlayAndStart(c.ignorePause ? "ignoring" : "held");
        engine.RunFrames(5);
        engine::AudioListener::SetPause(true);
        const int64_t paused = recorder->frames();
        // Twice the clip's length, so a sound that ignores the pause is over by the end.
        engine.RunFrames(2 * kClipFrames);
        if (c.ignorePause) {
            EXPECT_FALSE(audio.IsAlive()) << "it ended on time";
            EXPECT_NEAR(Peak(paused, paused + kFrameMix), 0.5f, 1e-3);
        } else {
            ASSERT_TRUE(audio.IsAlive()) << "held, not ended";
            // A held source still reports that it is playing, so the silence has to be read from
            // the mix.
            EXPECT_TRUE(audio->audioSource->isPlaying());
            EXPECT_EQ(Peak(paused, recorder->frames()), 0.0f);
            engine::AudioListener::SetPause(false);
            const int64_t resumed = recorder->frames();
            // 5 frames before the pause and 9 now make 14 of the clip's 15, and the next one ends
            // it. Frames spent paused do not count.
            engine.RunFrames(kClipFrames - 6);
            EXPECT_TRUE(Playing(audio));
            EXPECT_NEAR(Peak(resumed, resumed + kFrameMix), 0.5f, 1e-3);
            engine.RunFrames(1);
            EXPECT_FALSE(audio.IsAlive()) << "it went on where it was held";
        }
        // The pause is static state, so it is lifted before the next round and the next test.
        engine::AudioListener::SetPause(false);
    }
}

}  // namespace
