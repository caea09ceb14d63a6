/*
 * These tests run tweens on a real engine whose clock steps a fixed amount per frame, so a number
 * of frames stands for an exact time. Each one starts tweens on local variables or on a transform,
 * runs some frames, then checks the value, the callbacks or the manager's list of live tweens.
 * Linear easing makes the expected values simple proportions of the elapsed time. Tolerances on
 * values in mid-flight allow for about a frame of movement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;

// The fixed clock steps 1/60 s a frame.
constexpr int kFps = 60;

class TweenTimingTest : public ::testing::Test {
  protected:
    // The tween reads and writes the caller's variable by reference, so the variable must outlive
    // it. Callers may drop the returned pointer and the tween still runs.
    std::shared_ptr<engine::FloatTweener> FloatTo(float& value, float end, float duration) {
        auto tween = Tweens::To<float>([&value] { return value; },
                                       [&value](const float& v) { value = v; }, end, duration);
        tween->SetEase(Ease::Linear);
        return tween;
    }
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one.
    void Seconds(float seconds) { engine_.RunFrames(static_cast<int>(seconds * kFps + 0.5f)); }

    engine::Engine engine_;
    std::vector<std::string> log_;
};

TEST_F(TweenTimingTest, DelayHoldsTheStartAndTheCallbacksComeInOrder) {
    float value = 2.0f;
    FloatTo(value, 12.0f, 1.0f)
        ->SetDelay(0.5f)
        .OnStart([&] { log_.push_back("start:" + std::to_string(static_cast<int>(value))); })
        .OnComplete([&] { log_.push_back("complete"); })
        .OnKill([&] { log_.push_back("kill"); });
    value = 0.0f;  // the start is read when the delay ends, not at creation
    Seconds(0.5f);
    EXPECT_EQ(value, 0.0f);
    Seconds(0.5f);
    // Half a second after the delay the value is halfway from 0 to 12. One frame moves it by 0.2,
    // which is the tolerance.
    EXPECT_NEAR(value, 6.0f, 0.2f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 12.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"start:0", "complete", "kill"}));
    // A completed tween is killed by default, which is why "kill" follows "complete" and the list
    // is empty.
    EXPECT_EQ(engine::TweenManager::Current().size(), 0u);
}

TEST_F(TweenTimingTest, EachLoopType) {
    struct Case {
        LoopType type;
        float atQuarterOfLoop2;
        float atEnd;
    };
    // A quarter into the second loop, Restart is at 2.5 again, Yoyo has come back from 10 to 7.5,
    // and Incremental has gone on from 10 to 12.5.
    for (const Case& c : {Case{LoopType::Restart, 2.5f, 10.0f}, Case{LoopType::Yoyo, 7.5f, 0.0f},
                          Case{LoopType::Incremental, 12.5f, 20.0f}}) {
        float value = 0.0f;
        int steps = 0;
        int completes = 0;
        FloatTo(value, 10.0f, 1.0f)
            ->SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Seconds(1.25f);
        EXPECT_NEAR(value, c.atQuarterOfLoop2, 0.2f) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 1);
        // Runs to 2.25 seconds, past the two loops, so the tween is finished before the variables
        // it refers to leave scope.
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(value, c.atEnd) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTimingTest, EndlessLoopsKeepGoingUntilKilledById) {
    float value = 0.0f;
    int steps = 0;
    FloatTo(value, 1.0f, 0.5f)->SetLoops(-1).SetId("spin").OnStepComplete([&] { ++steps; });
    Seconds(5.0f);
    // 5 seconds hold ten loops of 0.5.
    EXPECT_EQ(steps, 10);
    // Kill returns how many tweens it matched, so a second call for the same id gives 0.
    EXPECT_EQ(Tweens::Kill("spin"), 1);
    Seconds(1.0f);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(Tweens::Kill("spin"), 0);
}

TEST_F(TweenTimingTest, SequenceOrdersTweensIntervalsAndCallbacks) {
    float a = 0.0f;
    float b = 0.0f;
    auto first = FloatTo(a, 1.0f, 1.0f);
    first->OnComplete([&] { log_.push_back("first done"); });
    auto seq = Tweens::Sequence();
    // Join starts with the tween appended before it, and the prepended second shifts everything
    // already placed. The final timeline is: callback at 0, `a` to 1 over 1 to 2, `b` over 1 to
    // 1.5, "inserted" at 1.25, "after interval" at 2.5, and `a` to 3 over 2.5 to 3.5.
    seq->Append(first)
        .Join(FloatTo(b, 4.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log_.push_back("after interval"); })
        .Append(FloatTo(a, 3.0f, 1.0f))  // starts from where the first left `a`
        .InsertCallback(0.25f, [&] { log_.push_back("inserted"); })
        .PrependInterval(1.0f)
        .PrependCallback([&] { log_.push_back("prepended"); });
    seq->OnComplete([&] { log_.push_back("sequence done"); });
    EXPECT_FLOAT_EQ(seq->duration(), 3.5f);
    EXPECT_EQ(engine::TweenManager::Current().size(), 1u);  // the children left the list

    Seconds(1.0f);
    EXPECT_EQ(a, 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(a, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(b, 4.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(a, 2.0f, 0.05f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(a, 3.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"prepended", "inserted", "first done",
                                              "after interval", "sequence done"}));
}

TEST_F(TweenTimingTest, YoyoSequenceRestoresEarlierValuesGoingBack) {
    float a = 0.0f;
    auto seq = Tweens::Sequence();
    seq->Append(FloatTo(a, 1.0f, 1.0f)).Append(FloatTo(a, 5.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    // The sequence has an ease of its own over its children's; linear keeps its position equal to
    // the elapsed time.
    seq->SetEase(Ease::Linear);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(a, 5.0f);
    Seconds(1.5f);
    // 1.5 seconds into the way back leaves position 0.5, inside the first child, so `a` has gone
    // from 5 to 1 and then on to 0.5.
    EXPECT_NEAR(a, 0.5f, 0.03f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST_F(TweenTimingTest, RelativeFromAndSpeedBased) {
    float rel = 5.0f;
    FloatTo(rel, 2.0f, 1.0f)->SetRelative();
    float from = 5.0f;
    // The tween runs from 9 back to the 5 the variable holds; the end value 1 given to FloatTo is
    // not used.
    FloatTo(from, 1.0f, 1.0f)->From(9.0f);
    float fast = 0.0f;
    FloatTo(fast, 10.0f, 5.0f)->SetSpeedBased();  // 5 units a second: 2 seconds
    // One frame is enough for the tween to take its start of 9, less a step of 4/60.
    engine_.RunFrame();
    EXPECT_NEAR(from, 9.0f, 0.1f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(rel, 7.0f);
    EXPECT_FLOAT_EQ(from, 5.0f);
    EXPECT_NEAR(fast, 5.0f, 0.1f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(fast, 10.0f);
}

TEST_F(TweenTimingTest, ControlByTweenAndTarget) {
    float value = 0.0f;
    auto tween = FloatTo(value, 10.0f, 1.0f);
    // Keeps the tween alive after Complete, so that it can still be rewound and restarted.
    tween->SetAutoKill(false);
    Seconds(0.5f);
    tween->Pause();
    Seconds(0.5f);
    EXPECT_NEAR(value, 5.0f, 0.2f);
    // Goto writes the value at once, with no frame run: 0.8 of the way to 10 is 8.
    tween->Goto(0.8f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    tween->Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(tween->IsActive());  // no auto-kill
    tween->Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    tween->Restart();
    Seconds(0.5f);
    EXPECT_NEAR(value, 5.0f, 0.2f);

    auto* object = engine::GameObject::Create("mover");
    Tweens::Move(object->transform(), {4, 0, 0}, 1.0f)->SetEase(Ease::Linear);
    // Only the tween on this transform is counted, although the one on `value` is also alive. It
    // is paused before any frame, so the position stays exactly 0.
    EXPECT_EQ(Tweens::Pause(object->transform()), 1);
    Seconds(0.5f);
    EXPECT_EQ(object->transform()->position().x, 0.0f);
    // Complete jumps to the end even though the tween is paused.
    EXPECT_EQ(Tweens::Complete(object->transform()), 1);
    EXPECT_FLOAT_EQ(object->transform()->position().x, 4.0f);
}

TEST_F(TweenTimingTest, UnscaledTimeIgnoresTheTimeScale) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 1.0f);
    FloatTo(unscaled, 1.0f, 1.0f)->SetUpdate(true);
    engine::Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    // Set back before the checks, so the stopped clock does not stay behind after this test.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTimingTest, DestroyedTargetKillsTheTweenWithoutTouchingIt) {
    auto* object = engine::GameObject::Create("doomed");
    auto* transform = object->transform();
    bool killed = false;
    // The test keeps its own pointers, so it can still ask the tweens whether they are active
    // after they are killed.
    auto tween = Tweens::Move(transform, {10, 0, 0}, 1.0f);
    tween->OnKill([&] { killed = true; });
    auto path = Tweens::Path(transform, {{1, 0, 0}, {1, 1, 0}}, 1.0f);
    auto seq = Tweens::Sequence();
    seq->Append(Tweens::Scale(transform, {2, 2, 2}, 1.0f));
    Seconds(0.25f);
    engine::Object::Destroy(object);
    engine_.RunFrame();  // destroyed at this frame's end
    Seconds(0.1f);       // a use of the freed transform would show under the sanitizers
    EXPECT_TRUE(killed);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(path->IsActive());
    EXPECT_TRUE(seq->IsActive());  // the sequence has no target; its child died alone
    // Only the sequence is left in the list.
    EXPECT_EQ(engine::TweenManager::Current().size(), 1u);
}

TEST_F(TweenTimingTest, PathReportsEachWaypointOnce) {
    auto* object = engine::GameObject::Create("walker");
    std::vector<int32_t> reached;
    Tweens::Path(object->transform(), {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1.5f)
        ->SetEase(Ease::Linear)
        .SetLoops(2)
        .OnWaypointChange([&](int32_t i) { reached.push_back(i); });
    Seconds(0.75f);
    const engine::Vector3 mid = object->transform()->position();
    // The path has three unit stretches of 0.5 seconds each, so 0.75 is halfway along the second,
    // from (1, 0) to (1, 1).
    EXPECT_NEAR(mid.x, 1.0f, 0.05f);
    EXPECT_NEAR(mid.y, 0.5f, 0.05f);
    Seconds(2.5f);
    // Indices count the given points from 0. The starting position is not reported, and the second
    // loop reports each point again.
    EXPECT_EQ(reached, (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));
}

TEST_F(TweenTimingTest, RotateModes) {
    auto* object = engine::GameObject::Create("turner");
    auto* t = object->transform();
    t->SetEulerAngles({0, 0, 350});
    Tweens::Rotate(t, {0, 0, 10}, 1.0f)->SetEase(Ease::Linear);  // the short way, through 0
    Seconds(0.5f);
    EXPECT_NEAR(t->eulerAngles().z, 0.0f, 0.5f);
    // Runs past the first tween's end, so it no longer writes the rotation when the angles are
    // reset for the second.
    Seconds(0.6f);
    t->SetEulerAngles({0, 0, 0});
    Tweens::Rotate(t, {0, 0, 270}, 1.0f, engine::RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Seconds(0.5f);
    // Halfway to 270 the long way is 135; the short way would turn back through 315.
    EXPECT_NEAR(t->eulerAngles().z, 135.0f, 2.0f);
}

}  // namespace
