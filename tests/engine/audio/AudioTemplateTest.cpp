/*
 * Reads AudioSource settings from JSON templates held in memory and follows them into live
 * objects. A test wraps a component list in a template document, instantiates it and checks the
 * fields, a copy of the instance or the sound that reaches a recording output. The asset path in
 * the JSON leads to the fixture's clip through the context. Documents name component types by
 * string, so the types have to be registered before a template is used.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/asset/AssetContext.h"
#include "engine/asset/AudioConfig.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/Template.h"
#include "engine/audio/AudioComponentTypes.h"
#include "engine/audio/AudioFrameRecorder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponentTypes.h"
#include "fixtures/MemoryContext.h"
#include "tests/engine/audio/AudioTestClips.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

using fixtures::MemoryContext;

class AudioTemplateTest : public ::testing::Test {
  protected:
    AudioTemplateTest() {
        engine::AudioComponentTypes::Register();
        engine::RenderComponentTypes::Register();
        context_.assets["sounds/hit.wav"] = clip_;
    }
    // Registration is made through static calls and isn't tied to the fixture's engine, so the
    // entry is taken out here.
    ~AudioTemplateTest() override { engine::ComponentRegistry::Unregister("AudioSource"); }

    // Wraps the components in a document with a single root object. `active` decides whether
    // instances start out active, and so whether their sources may play at once.
    std::shared_ptr<engine::Template> Prefab(const nlohmann::json& components, bool active) {
        return engine::Template::FromDocument(
            {{"type", "Template"},
             {"root", {{"name", "Effect"}, {"active", active}, {"components", components}}}},
            context_);
    }

    engine::Engine engine_;
    // Three quarters of a second at 0.8.
    std::shared_ptr<engine::AudioClip> clip_ = audio_test::ConstantClip(36000, {0.8f});
    MemoryContext context_;
};

TEST_F(AudioTemplateTest, TemplatesAndCopiesCarryEveryField) {
    auto prefab = Prefab(nlohmann::json::array({{{"type", "AudioSource"},
                                                 {"fields",
                                                  {{"clip", "sounds/hit.wav"},
                                                   {"loop", true},
                                                   {"volume", 0.5},
                                                   {"pitch", 2},
                                                   {"spatialBlend", 0.25},
                                                   {"mute", true},
                                                   {"ignoreListenerPause", true}}}}}),
                         true);
    ASSERT_TRUE(prefab);
    GameObject* made = prefab->Instantiate();
    // The first object takes its fields from the document, the copy takes them from the first
    // object, so the loop below covers both ways. The clip is compared by pointer: both must share
    // the fixture's clip and not hold one of their own.
    GameObject* copy = GameObject::Instantiate(*made);
    for (GameObject* object : {made, copy}) {
        auto* source = object->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->clip(), clip_);
        EXPECT_TRUE(source->loop());
        EXPECT_FLOAT_EQ(source->volume(), 0.5f);
        EXPECT_FLOAT_EQ(source->pitch(), 2.0f);
        EXPECT_FLOAT_EQ(source->spatialBlend(), 0.25f);
        // Mute is no stop: the same source has to report isPlaying below.
        EXPECT_TRUE(source->mute());
        EXPECT_TRUE(source->ignoreListenerPause());
        // Play on awake is the default: an active object plays its clip once the fields are in.
        EXPECT_TRUE(source->playOnAwake());
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(AudioTemplateTest, AFieldOfTheWrongTypeAddsNoSource) {
    // The capture starts before the template is built, so the error is caught whether building or
    // instantiating logs it.
    engine::LogCapture log;
    auto prefab = Prefab(
        nlohmann::json::array({{{"type", "AudioSource"}, {"fields", {{"volume", "loud"}}}}}), true);
    ASSERT_TRUE(prefab);
    // The bad field costs the object its source, not its existence: Instantiate still returns an
    // object to ask.
    EXPECT_EQ(prefab->Instantiate()->GetComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "volume"));
}

// An effect as the pools use it: its template carries the particles and a source that the
// effect sets up from its sound's config (no play on awake, plain 2D, the volume class's
// level); each activation plays it, and the effect is done when particles and sound are over.
TEST_F(AudioTemplateTest, AnEffectsSoundPlaysOnActivationAndEndsWithIt) {
    auto recorder = std::make_shared<engine::AudioFrameRecorder>();
    engine::AudioMixer::Current().AddOutput(recorder);
    const float kClassLevels[] = {1.0f, 0.5f, 0.25f};
    auto config = engine::AudioConfig::FromDocument(
        {{"type", "AudioConfig"}, {"clip", "sounds/hit.wav"}, {"volume", 1}}, context_);
    // The root is inactive so that the source can be set up below before its first activation.
    auto prefab = Prefab(
        nlohmann::json::array(
            {{{"type", "ParticleSystem"},
              {"fields",
               {{"main", {{"duration", 0.5}, {"loop", false}, {"startLifetime", 0.25}}},
                {"emission", {{"rateOverTime", 0}, {"bursts", {{{"time", 0}, {"count", 4}}}}}}}}},
             {{"type", "AudioSource"}, {"fields", nlohmann::json::object()}}}),
        false);
    ASSERT_TRUE(prefab && config);
    GameObject* effect = prefab->Instantiate();
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    auto* sound = effect->GetComponent<AudioSource>();
    ASSERT_TRUE(particles && sound);
    // With play on awake off, the Play call in the loop is the one thing that starts the sound.
    sound->SetPlayOnAwake(false);
    sound->SetSpatialBlend(0.0f);
    sound->SetClip(config->clip);
    sound->SetLoop(config->loop);
    // The config's volume is a class number, not a level: 1 picks 0.5 from the table.
    sound->SetVolume(kClassLevels[static_cast<int>(config->volume)]);

    // The second round uses the same object again, as a pool would, and must sound and last just
    // like the first.
    for (int use = 0; use < 2; ++use) {
        effect->SetActive(true);
        // Play has to follow SetActive, as an inactive source refuses it.
        sound->Play();
        // Clearing here makes frame 0 of the recording the first frame of this use, which the Peak
        // ranges below count on.
        recorder->Clear();
        int frames = 0;
        while (particles->IsAlive() || sound->isPlaying()) {
            engine_.RunFrame();
            // Ends the test if the effect never finishes, where the loop would otherwise run on.
            ASSERT_LT(++frames, 200) << "use " << use;
        }
        // The sound outlasts the particles: 0.75 s is 45 frames.
        EXPECT_EQ(frames, 45) << "use " << use;
        // The clip's constant 0.8 at level 0.5 gives 0.4 over its 36000 frames.
        EXPECT_FLOAT_EQ(recorder->Peak(0, 36000), 0.4f) << "use " << use;
        EXPECT_FLOAT_EQ(recorder->Peak(36000, recorder->frames()), 0.0f) << "use " << use;
        effect->SetActive(false);
    }
}

}  // namespace
