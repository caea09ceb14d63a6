/*
 * Plays clips on a small object tree and checks the pose they leave. A fixture builds a root with
 * an Animation and a child "Arm"; the tests add clips, start them, run a counted number of fixed
 * frames and read the arm back. Since a frame is 1/16 s, the frame count fixes the clip time and
 * with it the expected value. A derived fixture adds the component registry and an in-memory asset
 * context, to load the same component from templates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponentTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/FixedStepClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "fixtures/MemoryContext.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::GameObject;
using engine::WrapMode;
using nlohmann::json;

// Frames of 1/16 s, which add up exactly.
constexpr double kStep = 1.0 / 16.0;

// One slope serves as both tangents, so a key is smooth, and the default of 0 makes it flat.
json Key(float time, float value, float slope = 0.0f) {
    return {{"time", time}, {"value", value}, {"inTangent", slope}, {"outTangent", slope}};
}

// Moves "Arm" along x from 0 to 10 in one second, in a straight line.
std::shared_ptr<AnimationClip> Slide(const char* wrapMode = "once") {
    // The slope of 10 at both keys equals the rise of 10 over one second, which makes the curve a
    // straight line: x is ten times the clip time.
    auto clip = AnimationClip::FromDocument(
        {{"wrapMode", wrapMode},
         {"curves", json::array({{{"path", "Arm"},
                                  {"property", "localPosition.x"},
                                  {"keys", json::array({Key(0, 0, 10), Key(1, 10, 10)})}}})}});
    clip->SetName("slide");
    return clip;
}

// Holds "Arm" at x = `x` for a second, looping.
std::shared_ptr<AnimationClip> Hold(float x) {
    // The length is given because a clip without one ends at its last key, and here the single key
    // is at time 0.
    return AnimationClip::FromDocument(
        {{"wrapMode", "loop"},
         {"length", 1},
         {"curves", json::array({{{"path", "Arm"},
                                  {"property", "localPosition.x"},
                                  {"keys", json::array({Key(0, x)})}}})}});
}

// Sets up the engine and the two objects that the tests below animate. The fixture holds plain
// pointers to the objects and does not delete them.
class AnimationTest : public ::testing::Test {
  protected:
    AnimationTest() {
        // The clips address the child by the path "Arm", so it has to hang under the object that
        // carries the Animation.
        arm_->transform()->SetParent(root_->transform(), false);
        animation_ = root_->AddComponent<Animation>();
    }

    float ArmX() const { return arm_->transform()->localPosition().x; }

    // Declared before the objects, because members are initialised in this order and the engine
    // has to exist when GameObject::Create runs.
    engine::Engine engine_{std::make_unique<engine::FixedStepClock>(kStep)};
    GameObject* root_ = GameObject::Create("Root");
    GameObject* arm_ = GameObject::Create("Arm");
    Animation* animation_ = nullptr;
};

TEST_F(AnimationTest, PlayRunsOnTheClockUntilAOnceClipEnds) {
    animation_->AddClip(Slide(), "slide");
    EXPECT_FALSE(animation_->isPlaying());
    ASSERT_TRUE(animation_->Play("slide"));
    // 8 frames of 1/16 s are half a second, where Slide puts the arm at 5.
    engine_.RunFrames(8);
    auto state = animation_->GetState("slide");
    EXPECT_FLOAT_EQ(state->time(), 0.5f);
    EXPECT_FLOAT_EQ(state->normalizedTime(), 0.5f);
    EXPECT_NEAR(ArmX(), 5.0f, 1e-5f);
    EXPECT_TRUE(animation_->isPlaying());
    EXPECT_TRUE(animation_->IsPlaying("slide"));
    engine_.RunFrames(8);
    // The end is sampled, then the state stops and rewinds.
    EXPECT_NEAR(ArmX(), 10.0f, 1e-5f);
    EXPECT_FALSE(animation_->isPlaying());
    EXPECT_FLOAT_EQ(state->time(), 0.0f);

    // At double speed two frames advance the clip by 2 × 2/16 = 0.25 s, so the arm is at 2.5.
    animation_->GetState("slide")->SetSpeed(2.0f);
    animation_->Play("slide");
    engine_.RunFrames(2);
    EXPECT_NEAR(ArmX(), 2.5f, 1e-5f);
    animation_->Stop();
    EXPECT_FALSE(animation_->IsPlaying("slide"));
    EXPECT_FLOAT_EQ(state->time(), 0.0f);
    engine_.RunFrames(2);
    // Stopping leaves the pose where it was.
    EXPECT_NEAR(ArmX(), 2.5f, 1e-5f);
    EXPECT_FALSE(animation_->Play("missing"));
}

// Needs no engine or objects: a state is made directly around a one-second clip, and SampleTime
// tells where in the clip a given time falls.
TEST(AnimationState, WrapModesMapTimeIntoTheClip) {
    struct Case {
        const char* clipMode;
        WrapMode stateMode;
        float time;
        float sampled;
    };
    // A loop takes the remainder, so -0.25 becomes 0.75. A ping-pong runs back in its second half,
    // so 1.25 becomes 2 - 1.25 = 0.75, and 2.25 is 0.25 into the next round. The last two cases
    // show a state's own mode overriding the clip's, while Default leaves the choice to the clip.
    const Case cases[] = {
        {"loop", WrapMode::Default, 2.25f, 0.25f},
        {"loop", WrapMode::Default, -0.25f, 0.75f},
        {"pingPong", WrapMode::Default, 1.25f, 0.75f},
        {"pingPong", WrapMode::Default, 2.25f, 0.25f},
        {"once", WrapMode::Default, 1.5f, 1.0f},
        {"default", WrapMode::Default, 1.5f, 1.0f},
        {"loop", WrapMode::ClampForever, 3.0f, 1.0f},
        {"once", WrapMode::Loop, 1.5f, 0.5f},
    };
    for (const Case& c : cases) {
        engine::AnimationState state("s", Slide(c.clipMode));
        state.SetWrapMode(c.stateMode);
        state.SetTime(c.time);
        EXPECT_FLOAT_EQ(state.SampleTime(), c.sampled) << c.clipMode << " at " << c.time;
    }
}

TEST_F(AnimationTest, LoopingAndClampedStatesPlayOnPastTheirEnd) {
    animation_->AddClip(Slide("pingPong"), "bounce");
    animation_->AddClip(Slide("clampForever"), "clamp");
    animation_->Play("bounce");
    // 20 frames are 1.25 s, a quarter of a second into the way back: 10 - 2.5 = 7.5.
    engine_.RunFrames(20);
    EXPECT_TRUE(animation_->IsPlaying("bounce"));
    EXPECT_NEAR(ArmX(), 7.5f, 1e-5f);
    animation_->Play("clamp");
    // Play stops the state that was running, so the two never mix here.
    EXPECT_FALSE(animation_->IsPlaying("bounce"));
    // 2.5 s is well past the one-second end; the state still counts as playing and keeps the arm
    // at the last key.
    engine_.RunFrames(40);
    EXPECT_TRUE(animation_->IsPlaying("clamp"));
    EXPECT_NEAR(ArmX(), 10.0f, 1e-5f);
}

TEST_F(AnimationTest, CrossFadeBlendsByWeightAndStopsTheOldState) {
    animation_->AddClip(Hold(0.0f), "low");
    animation_->AddClip(Hold(10.0f), "high");
    animation_->Play("low");
    engine_.RunFrames(1);
    ASSERT_TRUE(animation_->CrossFade("high", 0.5f));
    // 4 frames are 0.25 s, half of the fade: both weights are 0.5 and the arm is at 0 × 0.5 + 10 ×
    // 0.5 = 5.
    engine_.RunFrames(4);
    EXPECT_FLOAT_EQ(animation_->GetState("low")->weight(), 0.5f);
    EXPECT_FLOAT_EQ(animation_->GetState("high")->weight(), 0.5f);
    EXPECT_NEAR(ArmX(), 5.0f, 1e-5f);
    // The fade's full 0.5 s has now passed, which stops the faded-out state.
    engine_.RunFrames(4);
    EXPECT_FALSE(animation_->IsPlaying("low"));
    // A fade whose length is not a number plays at once.
    ASSERT_TRUE(animation_->CrossFade("low", std::nanf("")));
    EXPECT_FLOAT_EQ(animation_->GetState("low")->weight(), 1.0f);
    EXPECT_FALSE(animation_->IsPlaying("high"));
    // The fade before left "high" stopped, so this also checks that Play brings it back at full
    // weight.
    animation_->Play("high");
    EXPECT_TRUE(animation_->IsPlaying("high"));
    EXPECT_FLOAT_EQ(animation_->GetState("high")->weight(), 1.0f);
    // No frame has run since the fade ended, so the arm is still where that fade left it.
    EXPECT_NEAR(ArmX(), 10.0f, 1e-5f);
}

// The weight missing from 1 goes to the value the transform already has: 4 × 0.75 + 10 × 0.25 =
// 5.5. A single frame is run, because the next one would start from the blended value.
TEST_F(AnimationTest, AWeightBelowOneKeepsTheRestOfTheCurrentValue) {
    arm_->transform()->SetLocalPosition({4.0f, 0.0f, 0.0f});
    animation_->AddClip(Hold(10.0f), "high");
    animation_->Play("high");
    animation_->GetState("high")->SetWeight(0.25f);
    engine_.RunFrames(1);
    EXPECT_NEAR(ArmX(), 4.0f * 0.75f + 10.0f * 0.25f, 1e-5f);
}

TEST_F(AnimationTest, AnglesOfSeveralAxesMakeOneRotation) {
    // Past 90 degrees about x the angles read back from a rotation are another triple.
    auto turn = AnimationClip::FromDocument(
        {{"curves", json::array({{{"path", "Arm"},
                                  {"property", "localEulerAngles.x"},
                                  {"keys", json::array({Key(0, 120)})}},
                                 {{"path", "Arm"},
                                  {"property", "localEulerAngles.z"},
                                  {"keys", json::array({Key(0, 30)})}}})}});
    // The clip has curves for x and z but none for y, so these 40 degrees must survive in the
    // result.
    arm_->transform()->SetLocalEulerAngles({0.0f, 40.0f, 0.0f});
    animation_->AddClip(turn, "turn");
    animation_->Play("turn");
    engine_.RunFrames(1);
    // Compares rotations, not angles. A quaternion and its negative are the same rotation, so the
    // dot product may be 1 or -1 and its absolute value is checked.
    float dot = engine::Quaternion::Dot(arm_->transform()->localRotation(),
                                        engine::Quaternion::Euler(120.0f, 40.0f, 30.0f));
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-5f);
}

TEST_F(AnimationTest, TheActiveFlagSwitchesAtItsKeys) {
    auto blink = AnimationClip::FromDocument(
        {{"curves", json::array({{{"path", "Arm"},
                                  {"property", "active"},
                                  {"keys", json::array({Key(0, 1), Key(0.5f, 0), Key(1, 1)})}}})}});
    animation_->AddClip(blink, "blink");
    animation_->Play("blink");
    // 7 frames reach 0.4375 s, just before the key at 0.5 that switches the arm off. The eighth
    // frame lands on that key, and 8 more land on the one at 1.0 that switches it on again.
    engine_.RunFrames(7);
    EXPECT_TRUE(arm_->activeSelf());
    engine_.RunFrames(1);
    EXPECT_FALSE(arm_->activeSelf());
    // The Animation sits on the root, so it goes on running while the arm is inactive and can
    // switch it back on.
    engine_.RunFrames(8);
    EXPECT_TRUE(arm_->activeSelf());
}

TEST_F(AnimationTest, APathNamingNoChildIsSkippedAndLoggedOnce) {
    engine::LogCapture log;
    auto clip = AnimationClip::FromDocument(
        {{"wrapMode", "loop"},
         {"curves", json::array({{{"path", "Leg"},
                                  {"property", "localScale.y"},
                                  {"keys", json::array({Key(0, 2), Key(1, 3)})}},
                                 {{"property", "localScale.y"},
                                  {"keys", json::array({Key(0, 2), Key(1, 2)})}}})}});
    animation_->AddClip(clip, "walk");
    animation_->Play("walk");
    engine_.RunFrames(3);
    // Three frames have sampled the clip, yet the missing child is reported a single time.
    EXPECT_EQ(log.Count("no child at \"Leg\""), 1u);
    // The second curve has no path and so drives the root itself; the unresolved binding beside it
    // does not hold it back.
    EXPECT_FLOAT_EQ(root_->transform()->localScale().y, 2.0f);
}

// Adds what loading from a template needs: the Animation type in the component registry, and a
// context that hands out clips by the paths used in the documents.
class AnimationTemplateTest : public AnimationTest {
  protected:
    AnimationTemplateTest() {
        engine::RegisterAnimComponentTypes();
        context_.assets["clips/slide.asset"] = Slide();
        context_.assets["clips/hold.asset"] = hold_;
    }
    // The registry outlives the fixture, so the type is taken out again and does not carry over
    // into other tests.
    ~AnimationTemplateTest() override { engine::ComponentRegistry::Unregister("Animation"); }

    std::shared_ptr<AnimationClip> hold_ = Hold(3.0f);
    fixtures::MemoryContext context_;
};

TEST_F(AnimationTemplateTest, TemplatesAndCopiesCarryTheClipsAndPlayTheDefaultOne) {
    // Hold gives its clip no name, and the lookup of "hold" below needs one.
    hold_->SetName("hold");
    // "clip" is the default clip and "clips" lists further ones. The null entry adds nothing, so
    // the count below is 2, and the number 2 for "wrapMode" reads as Loop.
    auto prefab = engine::Template::FromDocument(
        {{"type", "Template"},
         {"root",
          {{"name", "Unit"},
           {"components", json::array({{{"type", "Animation"},
                                        {"fields",
                                         {{"clip", "clips/slide.asset"},
                                          {"clips", json::array({"clips/hold.asset", nullptr})},
                                          {"wrapMode", 2}}}}})},
           {"children", json::array({{{"name", "Arm"}}})}}}},
        context_);
    ASSERT_TRUE(prefab);
    GameObject* made = prefab->Instantiate();
    // Copied before a frame has run, so both objects start together and must show the same pose.
    GameObject* copy = GameObject::Instantiate(*made);
    // Nothing calls Play: the default clip starts by itself, and after 4 frames, 0.25 s, the arm
    // is at 2.5.
    engine_.RunFrames(4);
    for (GameObject* object : {made, copy}) {
        auto* animation = object->GetComponent<Animation>();
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->GetClipCount(), 2);
        // Compares pointers: the template's object and its copy share the clip that the context
        // handed out.
        EXPECT_EQ(animation->GetClip("hold"), hold_);
        EXPECT_EQ(animation->wrapMode(), WrapMode::Loop);
        EXPECT_TRUE(animation->playAutomatically());
        EXPECT_TRUE(animation->IsPlaying("slide"));
        EXPECT_NEAR(object->transform()->Find("Arm")->localPosition().x, 2.5f, 1e-5f);
    }
}

TEST_F(AnimationTemplateTest, ABadWrapModeAddsNoAnimation) {
    engine::LogCapture log;
    auto prefab = engine::Template::FromDocument(
        {{"type", "Template"},
         {"root",
          {{"name", "Unit"},
           {"components", json::array({{{"type", "Animation"}, {"fields", {{"wrapMode", 3}}}}})}}}},
        context_);
    // The bad field costs the component, not the template: it still loads and makes its object,
    // and the logged error names the field.
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->Instantiate()->GetComponent<Animation>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "wrapMode"));
}

}  // namespace
