// GameSound on the toolkit's controls, AmbientSound's draws, and both as template components.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AudioTestTree.h"
#include "engine/asset/AssetContext.h"
#include "engine/asset/AudioClip.h"
#include "engine/asset/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "fixtures/MemoryContext.h"
#include "host/audio/AmbientSound.h"
#include "host/audio/AudioComponentTypes.h"
#include "host/audio/AudioManager.h"
#include "host/audio/GameSound.h"

namespace {

using audio_test::kFrameMix;
using engine::GameObject;
using host::AmbientSound;
using host::GameSound;

using SoundComponents = audio_test::AudioTestTree;

// A clip at the mix rate whose every sample is `level`.
std::shared_ptr<engine::AudioClip> Clip(int64_t frames, float level) {
    // With one channel a frame is one sample, so the vector's length equals the frame count.
    return std::make_shared<engine::AudioClip>(
        engine::AudioClip::kMixRate, 1, frames,
        std::vector<float>(static_cast<size_t>(frames), level));
}

// Replaces the static GameSound::Play with a function that notes each define, so these tests check
// which define is asked for without loading or mixing a clip.
class GameSoundTest : public audio_test::AudioTestTree {
  protected:
    GameSoundTest() {
        saved_ = GameSound::Play;
        GameSound::Play = [this](const std::string& define) { played.push_back(define); };
    }
    // The replacement captures this fixture, and the engine in the base class outlives `played`.
    // Putting the saved function back here keeps a later call from reaching a destroyed vector.
    ~GameSoundTest() override { GameSound::Play = saved_; }

    // Delivers a left click straight to the control's handler, so its listeners can be checked
    // right after the call. A control that is neither a Button nor a Toggle gets nothing.
    static void Click(engine::Selectable* control) {
        engine::PointerEventData data;
        data.button = engine::PointerEventData::InputButton::Left;
        if (auto* button = dynamic_cast<engine::Button*>(control)) button->OnPointerClick(data);
        if (auto* toggle = dynamic_cast<engine::Toggle*>(control)) toggle->OnPointerClick(data);
    }
    static GameSound* AddSound(GameObject& object, bool autoPlay) {
        return object.AddComponent<GameSound>("on", "off", autoPlay);
    }

    std::vector<std::string> played;

  private:
    std::function<void(const std::string&)> saved_;
};

// The button plays the first define on each click. The toggle picks by its new state: its first
// click plays "on" and its second "off". SetIsOnWithoutNotify changes the state without raising
// the event, so it adds nothing to the list, and the last "on" comes from the button.
TEST_F(GameSoundTest, AButtonClickOrAToggleChangePlaysItsDefine) {
    auto* buttonObject = GameObject::Create("Buy");
    auto* button = buttonObject->AddComponent<engine::Button>();
    AddSound(*buttonObject, false);
    auto* toggleObject = GameObject::Create("Music");
    auto* toggle = toggleObject->AddComponent<engine::Toggle>();
    AddSound(*toggleObject, false);
    engine.RunFrames(1);
    Click(button);
    Click(toggle);
    Click(toggle);
    toggle->SetIsOnWithoutNotify(true);
    Click(button);
    EXPECT_EQ(played, (std::vector<std::string>{"on", "on", "off", "on"}));
}

// The first "on" comes from the object being active when the sound is added, the second from
// switching it off and on again. The click between them adds nothing, because an auto-playing
// sound leaves the button without a listener.
TEST_F(GameSoundTest, WithAutoPlayItListensToNothingAndPlaysOnEveryActivation) {
    auto* object = GameObject::Create("Banner");
    auto* button = object->AddComponent<engine::Button>();
    AddSound(*object, true);
    engine.RunFrames(1);
    EXPECT_EQ(button->onClick().listenerCount(), 0);
    Click(button);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(played, (std::vector<std::string>{"on", "on"})) << "made active, then activated";
}

// A GameSound added without arguments has an empty define, which must not reach Play. Destroy is
// followed by a frame before the listener count is read, so the component has been torn down by
// then.
TEST_F(GameSoundTest, AnEmptyDefinePlaysNothingAndADestroyedSoundLeavesTheButton) {
    auto* object = GameObject::Create("Quiet");
    auto* button = object->AddComponent<engine::Button>();
    auto* sound = object->AddComponent<GameSound>();
    engine.RunFrames(1);
    Click(button);
    EXPECT_TRUE(played.empty());
    engine::Object::Destroy(sound);
    engine.RunFrames(1);
    EXPECT_EQ(button->onClick().listenerCount(), 0);
}

// This suite leaves GameSound::Play as it is, so the click takes the real route: the define is
// looked up, its clip loads on a worker and a sound object joins the container. Only then do two
// more frames give the mixer time to put the 0.5 samples into the recording.
TEST_F(SoundComponents, AClickPlaysThroughTheAudioManager) {
    host::AudioManager::Instance();
    host::AudioManager::RegisterConfig(Id(), Define("click"), "sounds/quarter", false, false);
    auto* object = GameObject::Create("Buy");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<GameSound>()->soundDefine = Define("click");
    engine.RunFrames(1);
    engine::PointerEventData data;
    button->OnPointerClick(data);
    ASSERT_TRUE(RunUntilChildren(1));
    engine.RunFrames(2);
    EXPECT_NEAR(Peak(0, recorder->frames()), 0.5f, 1e-3);
}

// The clips here are built in memory and set directly on the component, so no load is awaited and
// each start can be compared to the exact mix frame.
class AmbientSoundTest : public audio_test::AudioTestTree {
  protected:
    // The clips heard, by their level, and the mix frame each began in.
    std::vector<std::pair<int64_t, float>> Onsets() const {
        // An onset is the first positive sample after silence. Two clips with no silent sample
        // between them would count as one, which is why the tests leave a gap after each clip, and
        // a clip of negative samples would not be seen.
        std::vector<std::pair<int64_t, float>> onsets;
        bool quiet = true;
        for (int64_t i = 0; i < recorder->frames(); ++i) {
            const float level = recorder->left(i);
            if (quiet && level > 0.0f) onsets.emplace_back(i, level);
            quiet = level == 0.0f;
        }
        return onsets;
    }
    AmbientSound* Ambient(std::vector<std::shared_ptr<engine::AudioClip>> clips) {
        auto* ambient = GameObject::Create("Ambience")->AddComponent<AmbientSound>();
        ambient->sounds = std::move(clips);
        // The value lies between two frames of the 1/60 s clock: 29 frames make about 0.483 s and
        // 30 make 0.5 s. The timer therefore runs out on the 30th frame, and rounding in the
        // summed frame times cannot move it to a neighbour.
        ambient->interval = 0.49f;
        return ambient;
    }
};

// The third clip starts at frame 120 and ends at 135, so 140 frames hold it whole, while a fourth
// start at 165 lies beyond the run.
TEST_F(AmbientSoundTest, OneClipPlaysEveryIntervalAfterItEnds) {
    Ambient({Clip(kFrameMix * 15, 0.25f)});
    engine.RunFrames(140);
    // 0.5 s of silence, then 0.25 s of clip and 0.5 s of silence again: a start every 45 frames.
    const std::vector<std::pair<int64_t, float>> expected = {
        {30 * kFrameMix, 0.25f}, {75 * kFrameMix, 0.25f}, {120 * kFrameMix, 0.25f}};
    EXPECT_EQ(Onsets(), expected);
}

// The 60 muted frames add nothing to the timer. It needs its full 30 frames after unmuting, which
// puts the start at 60 + 30 = 90, within the 100 frames run.
TEST_F(AmbientSoundTest, MutingHoldsTheTimer) {
    Ambient({Clip(kFrameMix * 15, 0.25f)});
    host::AudioManager::Mute(true);
    engine.RunFrames(60);
    host::AudioManager::Mute(false);
    engine.RunFrames(40);
    EXPECT_EQ(Onsets(), (std::vector<std::pair<int64_t, float>>{{90 * kFrameMix, 0.25f}}));
}

// The two levels tell the clips apart in the recording. The last of the 40 turns starts at frame
// 30 + 45 * 39 = 1785 and ends at 1800, just as the run does, so there are exactly 40 onsets.
TEST_F(AmbientSoundTest, TwoClipsAreDrawnFromTheSeededSourceAndMayRepeatOnTheSecondDraw) {
    engine::Random::InitState(7);
    const std::vector<float> levels = {0.25f, 0.5f};
    Ambient({Clip(kFrameMix * 15, levels[0]), Clip(kFrameMix * 15, levels[1])});
    engine.RunFrames(45 * 40);
    // The same draws from the same seed: a first pick, and a second one when it repeats.
    engine::Random::InitState(7);
    std::vector<std::pair<int64_t, float>> expected;
    int previous = -1, repeats = 0;
    for (int turn = 0; turn < 40; ++turn) {
        int index = static_cast<int>(engine::Random::NextUInt() % 2);
        // A pick equal to the last one is drawn once more and the second result stands. The loop
        // must make the same number of draws in the same order as the component, or every later
        // pick would be out of step.
        if (index == previous) index = static_cast<int>(engine::Random::NextUInt() % 2);
        // Counted after the redraw. A repeat needs two equal picks in a row, about one turn in
        // four, so some ten are expected in 40 turns, well inside the limits checked below.
        repeats += index == previous;
        previous = index;
        expected.emplace_back((30 + 45 * turn) * kFrameMix, levels[static_cast<size_t>(index)]);
    }
    EXPECT_EQ(Onsets(), expected);
    EXPECT_GT(repeats, 0) << "a clip can follow itself";
    EXPECT_LT(repeats, 20) << "but seldom does";
}

using fixtures::MemoryContext;

TEST_F(SoundComponents, TemplatesCarryBothComponentsAndCopiesKeepTheirFields) {
    // The types must be registered before the template is read, since the document refers to the
    // components by name.
    host::RegisterAudioComponentTypes();
    // A loop, so the first object is still there however late the second load lands.
    host::AudioManager::RegisterConfig(Id(), Define("click"), "sounds/loop", false, false);
    MemoryContext context;
    auto wind = Clip(100, 0.1f);
    context.assets["sounds/wind.ogg"] = wind;
    nlohmann::json root = {
        {"name", "Shop"},
        {"components",
         {{{"type", "AmbientSound"},
           {"fields",
            {{"sounds", {"sounds/wind.ogg", nullptr, "sounds/none.ogg"}}, {"interval", 2}}}}}},
        {"children",
         {{{"name", "Buy"},
           {"components",
            {{{"type", "GameSound"},
              {"fields",
               {{"soundDefine", Define("click")},
                {"soundDefine2", "off"},
                {"autoPlay", true}}}}}}}}}};
    // Of the three sounds only the first is in the context. The null entry and the path without an
    // asset both become null pointers but keep their places, so the list still has three entries.
    // Copying the made object must carry over the same clip pointer and the child's fields.
    auto prefab = engine::Template::FromDocument({{"type", "Template"}, {"root", root}}, context);
    GameObject* made = prefab->Instantiate(nullptr);
    GameObject* copy = GameObject::Instantiate(*made);
    for (GameObject* object : {made, copy}) {
        auto* ambient = object->GetComponent<AmbientSound>();
        ASSERT_NE(ambient, nullptr);
        EXPECT_EQ(ambient->sounds,
                  (std::vector<std::shared_ptr<engine::AudioClip>>{wind, nullptr, nullptr}));
        EXPECT_EQ(ambient->interval, 2.0f);
        auto* sound = object->transform()->GetChild(0)->gameObject()->GetComponent<GameSound>();
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->soundDefine, Define("click"));
        EXPECT_EQ(sound->soundDefine2, "off");
        EXPECT_TRUE(sound->autoPlay);
    }
    EXPECT_TRUE(RunUntilChildren(2)) << "each played its define when it was made";
    // A single path where a list is expected is an error when the document is read, before
    // anything is instantiated.
    nlohmann::json bad = {
        {"name", "Bad"},
        {"components", {{{"type", "AmbientSound"}, {"fields", {{"sounds", "sounds/wind.ogg"}}}}}}};
    EXPECT_THROW(engine::Template::FromDocument({{"type", "Template"}, {"root", bad}}, context),
                 std::runtime_error);
}

}  // namespace
