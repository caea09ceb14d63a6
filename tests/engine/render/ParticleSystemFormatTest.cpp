/*
 * Builds game objects from JSON templates and checks what the particle components make of their
 * fields. Instantiate registers the format, parses the template and returns the root object; the
 * tests then read the components back or search the captured log. Good input is covered by one
 * large template and by three orders of the component entries. Bad input is a table of field
 * texts, each with a piece of the error it must log. Sorting layers are global settings, so the
 * test that changes them also puts them back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/asset/TemplateTree.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemFormat.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayer.h"

namespace {

using engine::MinMaxCurve;
using engine::ParticleSystem;
using engine::ParticleSystemFormat;
using engine::ParticleSystemRenderer;
using json = nlohmann::json;

// Registration comes before parsing so that the particle component types are known to the
// template. It is repeated on each call, so a test needs no set-up of its own.
engine::GameObject* Instantiate(const json& root) {
    ParticleSystemFormat::Register();
    return engine::TemplateTree::Parse({&root}).Instantiate(nullptr, "effects/hit.prefab");
}

// The values use the different spellings the format accepts: a plain number is a constant, two
// numbers are a range, and an object holds a curve, a gradient or a min and max. Colours appear
// with and without alpha.
const char* kHitEffect = R"({
  "name": "Hit",
  "components": [
    {"type": "ParticleSystem", "fields": {
      "main": {"duration": 0.5, "loop": false, "startLifetime": [0.2, 0.4], "startSpeed": 3,
               "startSize": {"curve": [[0, 1], [1, 3]], "multiplier": 2},
               "startColor": {"min": [1, 0, 0], "max": [1, 1, 0, 0.5]},
               "gravityModifier": 0.5, "simulationSpace": "world", "useUnscaledTime": true,
               "maxParticles": 40},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12, "cycles": 2,
                                                  "interval": 0.1}]},
      "shape": {"shapeType": "sphere", "radius": 0.25, "arc": 180},
      "colorOverLifetime": {"color": {"gradient": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]}},
      "sizeOverLifetime": {"enabled": false, "size": 0.5},
      "velocityOverLifetime": {"y": [1, 2], "space": "world"},
      "rotationOverLifetime": {"z": 90},
      "randomSeed": 77}},
    {"type": "ParticleSystemRenderer", "fields": {
      "renderMode": "stretch", "lengthScale": 1.5, "sortingLayerName": "Effects",
      "sortingOrder": 5, "shader": "Particles/Additive"}}
  ]})";

TEST(ParticleSystemFormat, TemplatesCarryEveryModuleAndTheSystemWakesWithThem) {
    // The layer list must hold "Effects" and be reloaded before the template is instantiated,
    // because the renderer's fields name that layer.
    engine::Settings::Set("render.sortingLayers", "Default, Effects");
    engine::SortingLayer::Reload();
    engine::Engine engine;
    engine::GameObject* hit = Instantiate(json::parse(kHitEffect));
    auto* ps = hit->GetComponent<ParticleSystem>();
    auto* renderer = hit->GetComponent<ParticleSystemRenderer>();
    ASSERT_TRUE(ps && renderer);

    EXPECT_FLOAT_EQ(ps->main.duration, 0.5f);
    EXPECT_FALSE(ps->main.loop);
    EXPECT_EQ(ps->main.startLifetime.mode, MinMaxCurve::Mode::TwoConstants);
    // Halfway between the keys 1 and 3 the curve gives 2, and the multiplier of 2 makes it 4.
    EXPECT_FLOAT_EQ(ps->main.startSize.Evaluate(0.5f, 0.0f), 4.0f);
    // The second argument chooses between the two colours: 1 gives the max colour, whose alpha is
    // 0.5.
    EXPECT_FLOAT_EQ(ps->main.startColor.Evaluate(0.0f, 1.0f).a, 0.5f);
    EXPECT_EQ(ps->main.simulationSpace, ParticleSystem::SimulationSpace::World);
    EXPECT_TRUE(ps->main.useUnscaledTime);
    EXPECT_EQ(ps->main.maxParticles, 40);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].cycleCount, 2);
    EXPECT_EQ(ps->shape.shapeType, engine::ParticleShape::Type::Sphere);
    EXPECT_FLOAT_EQ(ps->shape.arc, 180.0f);
    EXPECT_TRUE(ps->colorOverLifetime.enabled) << "a module given is on";
    EXPECT_FALSE(ps->sizeOverLifetime.enabled) << "unless it says otherwise";
    EXPECT_TRUE(ps->velocityOverLifetime.enabled);
    EXPECT_EQ(ps->velocityOverLifetime.space, ParticleSystem::SimulationSpace::World);
    EXPECT_FLOAT_EQ(ps->rotationOverLifetime.z.Evaluate(0.0f, 0.0f), 90.0f);
    // Giving a seed in the template is enough to turn automatic seeding off.
    EXPECT_FALSE(ps->useAutoRandomSeed);
    EXPECT_EQ(ps->randomSeed, 77u);

    EXPECT_EQ(renderer->renderMode, ParticleSystemRenderer::RenderMode::Stretch);
    EXPECT_FLOAT_EQ(renderer->lengthScale, 1.5f);
    EXPECT_EQ(renderer->sortingLayerName(), "Effects");
    EXPECT_EQ(renderer->sortingOrder(), 5);
    ASSERT_TRUE(renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->shader(), engine::Shader::Find("Particles/Additive"));

    // Woke playing with its own settings: both burst cycles fire, on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    // Eight frames of 1/60 s reach 0.13 s, past the second cycle at 0.1 s, so 2 x 12 = 24
    // particles have been emitted. The shortest lifetime is 0.2 s, so none has died yet, and the
    // cap of 40 is not reached.
    engine.RunFrames(8);
    EXPECT_EQ(ps->particleCount(), 24);
    engine::Settings::Clear();
    engine::SortingLayer::Reload();
}

// The error is a part of the expected message, not the whole of it, so a row can stop before a
// long list of choices.
struct BadCase {
    const char* fields;
    const char* error;
};

// An unknown name is reported with the object that holds it: "main" for a module's member,
// "fields" for a module. The number rows step outside the target type: 4294967296 is one more than
// an unsigned 32-bit value holds, and 4000000000 is above the signed limit of 2147483647.
const BadCase kBad[] = {
    {R"({"main": {"durration": 1}})", "\"main\" has no member \"durration\""},
    {R"({"mian": {}})", "\"fields\" has no member \"mian\""},
    {R"({"main": {"startSpeed": "fast"}})", "\"startSpeed\" is not a number, [min, max]"},
    {R"({"main": {"startSpeed": [1, 2, 3]}})", "\"startSpeed\" is not a number, [min, max]"},
    {R"({"main": {"startColor": [1, 0]}})", "\"startColor\" is not [r, g, b]"},
    {R"({"main": {"startColor": {"min": [1, 0, 0]}}})", "\"startColor\" needs min and max"},
    {R"({"main": {"simulationSpace": "screen"}})",
     "\"simulationSpace\" is not one of local, world"},
    {R"({"main": {"loop": 1}})", "\"loop\" has the wrong type"},
    {R"({"shape": {"shapeType": "donut"}})", "\"shapeType\" is not one of cone, sphere"},
    {R"({"shape": {"scale": [1, 2]}})", "\"scale\" is not [x, y, z]"},
    {R"({"emission": {"bursts": [{"time": 0, "amount": 3}]}})",
     "\"bursts\" has no member \"amount\""},
    {R"({"emission": {"bursts": {"time": 0}}})", "\"bursts\" is not an array"},
    {R"({"sizeOverLifetime": {"size": {"curve": [[0]]}}})", "\"size\" has a key not [time, value]"},
    {R"({"randomSeed": -1})", "\"randomSeed\" is not a whole number from 0 to 4294967295"},
    {R"({"randomSeed": 4294967296})", "\"randomSeed\" is not a whole number"},
    {R"({"main": {"maxParticles": 4000000000}})",
     "\"maxParticles\" is not a whole number from -2147483648 to 2147483647"},
    {R"({"main": {"maxParticles": 2.5}})", "\"maxParticles\" is not a whole number"},
    {R"({"emission": {"bursts": [{"time": 0, "cycles": -3000000000}]}})",
     "\"cycles\" is not a whole number"},
};

// A system brings its renderer; a template listing one too, before or after the system, gets
// that one alone, set as the template says.
TEST(ParticleSystemFormat, OneRendererWhateverTheOrderOfTheEntries) {
    engine::Engine engine;
    json system = {{"type", "ParticleSystem"}, {"fields", json::object()}};
    json renderer = {{"type", "ParticleSystemRenderer"}, {"fields", {{"sortingOrder", 7}}}};
    // json::array keeps the single entry a one-element array; plain braces around one value can be
    // read as a copy of that value.
    const json orders[] = {json::array({system}), json::array({system, renderer}),
                           json::array({renderer, system})};
    for (const json& components : orders) {
        engine::GameObject* fx = Instantiate({{"name", "fx"}, {"components", components}});
        engine.RunFrames(1);
        auto renderers = fx->GetComponents<ParticleSystemRenderer>();
        ASSERT_EQ(renderers.size(), 1u) << components.dump();
        // With the system alone the renderer keeps the default order 0; in the other two cases the
        // template's 7 must have reached it.
        EXPECT_EQ(renderers[0]->sortingOrder(), components.size() == 1 ? 0 : 7)
            << components.dump();
    }
}
TEST(ParticleSystemFormat, AWrongFieldNamesItselfAndAddsNoComponent) {
    // A new engine and log capture for each row keep one row's error from satisfying the next.
    for (const BadCase& c : kBad) {
        engine::Engine engine;
        engine::LogCapture log;
        // The extra braces around the entry make "components" an array holding one object.
        json root = {
            {"name", "fx"},
            {"components", {{{"type", "ParticleSystem"}, {"fields", json::parse(c.fields)}}}}};
        engine::GameObject* fx = Instantiate(root);
        // The object itself is still created and can be queried; a bad field costs only the
        // component.
        EXPECT_EQ(fx->GetComponent<ParticleSystem>(), nullptr) << c.fields;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error))
            << c.fields << " should log " << c.error;
    }
    // The renderer follows the same rule for its own fields, here with a render mode it does not
    // know.
    engine::Engine engine;
    engine::LogCapture log;
    json renderer = {
        {"components",
         {{{"type", "ParticleSystemRenderer"}, {"fields", {{"renderMode", "mesh"}}}}}}};
    EXPECT_EQ(Instantiate(renderer)->GetComponent<ParticleSystemRenderer>(), nullptr);
    EXPECT_TRUE(log.Contains("\"renderMode\" is not one of billboard, stretch"));
}

}  // namespace
