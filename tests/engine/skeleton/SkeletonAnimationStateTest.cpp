/*
 * These tests drive an animation state over the small rig from SkeletonRig.h and check two
 * outputs: the pose that Apply writes into a skeleton, and the order in which the callbacks run.
 * Update moves time on and Apply then poses the skeleton, so a pose check needs both, in that
 * order. The fixture's log turns each callback into a short string, which lets a whole run be
 * compared as one list.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonRig.h"

namespace {

using engine::Skeleton;
using engine::SkeletonAnimationState;
using engine::TrackEntry;

class SkeletonAnimationStateTest : public ::testing::Test {
  protected:
    // Events are logged with their integer, so the two "hit" keys of the swing can be told apart:
    // "hit 3" at time 0 and "hit 7" at 0.5.
    void Watch(SkeletonAnimationState& state) {
        state.onStart = [this](const std::shared_ptr<TrackEntry>& e) {
            log_.push_back("start " + e->animation->name);
        };
        state.onInterrupt = [this](const std::shared_ptr<TrackEntry>& e) {
            log_.push_back("interrupt " + e->animation->name);
        };
        state.onEnd = [this](const std::shared_ptr<TrackEntry>& e) {
            log_.push_back("end " + e->animation->name);
        };
        state.onComplete = [this](const std::shared_ptr<TrackEntry>& e) {
            log_.push_back("complete " + e->animation->name);
        };
        state.onEvent = [this](const std::shared_ptr<TrackEntry>&, const engine::SkeletonEvent& e) {
            log_.push_back(e.name + " " + std::to_string(e.intValue));
        };
    }
    // Applies the state before reading, so slot and draw order checks that follow a call see the
    // same fresh pose. The result refers into skeleton_ and changes with the next Apply. Index 1
    // is the arm because loading puts parents first.
    const engine::BonePose& Arm(SkeletonAnimationState& state) {
        state.Apply(skeleton_);
        return skeleton_.bones()[1].pose;
    }

    // Must stay above skeleton_ and state_: members are initialised in declaration order and both
    // are built from it.
    std::shared_ptr<engine::SkeletonData> data_ = skeleton_test::LoadRig();
    Skeleton skeleton_{data_};
    SkeletonAnimationState state_{data_};
    std::vector<std::string> log_;
};

TEST_F(SkeletonAnimationStateTest, MixingLandsHalfwayAtTheMidpointThenEndsTheOldEntry) {
    Watch(state_);
    state_.SetMix("swing", "rest", 0.5f);
    state_.SetAnimation(0, "swing", true);
    state_.Update(0.25f);
    EXPECT_FLOAT_EQ(Arm(state_).rotation, 90.0f);
    EXPECT_FLOAT_EQ(Arm(state_).x, 15.0f);
    EXPECT_EQ(skeleton_.slots()[1].attachment->name, "fist");
    EXPECT_EQ(skeleton_.drawOrder(), (std::vector<int>{1, 0}));

    auto rest = state_.SetAnimation(0, "rest", true);
    EXPECT_FLOAT_EQ(rest->mixDuration, 0.5f);
    // 0.25 of the 0.5 second mix has passed, so each value is halfway: rotation 90 to 0 gives 45,
    // and x 15 to 5 gives 10.
    state_.Update(0.25f);
    // Rest does not key the translation or the colour: they go halfway back to set-up.
    EXPECT_FLOAT_EQ(Arm(state_).rotation, 45.0f);
    EXPECT_FLOAT_EQ(Arm(state_).x, 10.0f);
    EXPECT_FLOAT_EQ(skeleton_.slots()[1].color.r, 0.5f);
    EXPECT_FLOAT_EQ(skeleton_.slots()[1].color.b, 0.5f);

    state_.Update(0.25f);
    EXPECT_FLOAT_EQ(Arm(state_).rotation, 0.0f);
    EXPECT_FLOAT_EQ(Arm(state_).x, 5.0f);
    EXPECT_EQ(skeleton_.drawOrder(), (std::vector<int>{0, 1}));
    EXPECT_EQ(skeleton_.slots()[1].attachment->name, "hand");
    // "hit 7" comes after "start rest" because the swing keeps advancing while it is mixed out: it
    // was replaced at 0.25 and then passes its key at 0.5. Its end is reported only once the mix
    // is over.
    EXPECT_EQ(log_, (std::vector<std::string>{"start swing", "hit 3", "interrupt swing",
                                              "start rest", "hit 7", "end swing"}));
}

TEST_F(SkeletonAnimationStateTest, EventsFireOncePerLoopAndEachLoopCompletes) {
    Watch(state_);
    auto entry = state_.SetAnimation(0, "swing", true);
    int ownEvents = 0;
    entry->onEvent = [&](const std::shared_ptr<TrackEntry>&, const engine::SkeletonEvent&) {
        ++ownEvents;
    };
    for (int i = 0; i < 12; ++i)
        state_.Update(0.25f);
    EXPECT_FLOAT_EQ(entry->trackTime, 3.0f);
    std::vector<std::string> want = {"start swing"};
    for (int loop = 0; loop < 3; ++loop) {
        want.insert(want.end(), {"hit 3", "hit 7", "complete swing"});
    }
    want.push_back("hit 3");  // the fourth loop starts at 3
    EXPECT_EQ(log_, want);
    // Three full loops give two events each, and the start of the fourth gives one more. The
    // entry's own callback runs beside the state's, which logged the same seven.
    EXPECT_EQ(ownEvents, 7);

    // One long step plays through the loops it jumps over.
    log_.clear();
    // From 3 to 5: the key at 3.5, the loop end at 4 with the next loop's first key, the key at
    // 4.5, then the same pair at 5. The "hit 3" at 3 has already fired and is not repeated.
    state_.Update(2.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"hit 7", "complete swing", "hit 3", "hit 7",
                                              "complete swing", "hit 3"}));
}

TEST_F(SkeletonAnimationStateTest, TimeScalesQueuesAndEmptyAnimations) {
    Watch(state_);
    state_.timeScale = 2;
    auto swing = state_.SetAnimation(0, "swing", false);
    swing->timeScale = 0.5f;
    auto rest = state_.AddAnimation(0, "rest", false, 0);
    // A delay of 0 asks to follow the previous entry, so it becomes the swing's one second length.
    EXPECT_FLOAT_EQ(rest->delay, 1.0f);
    state_.Update(0.75f);  // 0.75 of the swing
    // 0.75 x 2 x 0.5 = 0.75. The state's scaled clock is already at 1.5, yet the rest still waits,
    // since its delay is measured on the swing's track time.
    EXPECT_FLOAT_EQ(swing->trackTime, 0.75f);
    EXPECT_EQ(state_.GetCurrent(0), swing);
    state_.Update(0.5f);  // the swing ends at 1 and the rest plays its first 0.25
    EXPECT_EQ(state_.GetCurrent(0), rest);
    // The swing needs 0.25 of this step. The other 0.25 runs at the state's scale of 2 without the
    // swing's own 0.5.
    EXPECT_FLOAT_EQ(rest->trackTime, 0.25f * 2);

    state_.SetAnimation(1, "swing", false);
    state_.Update(0);
    EXPECT_FLOAT_EQ(Arm(state_).rotation, 90.0f);  // the higher track wins
    state_.SetEmptyAnimation(1, 1.0f);
    state_.Update(0.25f);
    EXPECT_FLOAT_EQ(Arm(state_).rotation, 45.0f);  // halfway back to the track under it

    log_.clear();
    state_.ClearTracks();
    state_.Update(0);
    // Tracks end from the lowest up, and on track 1 the current empty entry ends before the swing
    // it was still mixing out.
    EXPECT_EQ(log_, (std::vector<std::string>{"end rest", "end <empty>", "end swing"}));
    EXPECT_FALSE(state_.GetCurrent(0));
    state_.Apply(skeleton_);
    EXPECT_FLOAT_EQ(skeleton_.bones()[1].pose.rotation, 0.0f);
}

TEST_F(SkeletonAnimationStateTest, ACallbackMayChangeTheTracks) {
    auto swing = state_.SetAnimation(0, "swing", false);
    swing->onComplete = [&](const std::shared_ptr<TrackEntry>&) {
        state_.SetAnimation(0, "rest", true);
    };
    // The step crosses the swing's end at 1, so the callback replaces the track's entry while
    // Update is still running.
    state_.Update(1.5f);
    ASSERT_TRUE(state_.GetCurrent(0));
    EXPECT_EQ(state_.GetCurrent(0)->animation->name, "rest");
    EXPECT_FALSE(state_.SetAnimation(0, "missing", true));
}

TEST_F(SkeletonAnimationStateTest, WildTracksAndTimesAreRefused) {
    EXPECT_FALSE(state_.SetAnimation(2147483647, "swing", true));
    EXPECT_FALSE(state_.SetAnimation(-1, "swing", true));
    // A refused index leaves no track behind, not even an empty one.
    EXPECT_EQ(state_.TrackCount(), 0);
    Watch(state_);
    auto entry = state_.SetAnimation(0, "swing", true);
    entry->timeScale = 1e30f;  // one step would be more loops than a float can count
    state_.Update(1);
    entry->timeScale = std::numeric_limits<float>::quiet_NaN();
    state_.Update(1);
    entry->timeScale = -1;
    state_.Update(1);
    // The NaN and negative scales leave the track time where the huge step put it, and none of the
    // three steps fires an event or a completion.
    EXPECT_FLOAT_EQ(entry->trackTime, 1e30f);
    EXPECT_EQ(log_, (std::vector<std::string>{"start swing"}));
    state_.Apply(skeleton_);
    // Both rotate keys hold 90, so the angle is the same wherever in the loop the time lands.
    EXPECT_FLOAT_EQ(skeleton_.bones()[1].pose.rotation, 90.0f);
}

}  // namespace
