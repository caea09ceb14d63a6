/*
 * Builds particle components from JSON and refuses members it does not know. Register installs two
 * readers, one for the system and one for its renderer. ReadSystem starts from default modules and
 * hands each part to a reader, which turns the values into curves, gradients, names and numbers. A
 * wrong field throws, and both readers finish before the object is touched, so a bad document adds
 * no component. Modules and settings left out of a system keep their defaults.
 */
#include "engine/render/ParticleSystemFormat.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

using json = nlohmann::json;
using Space = ParticleSystemModules::SimulationSpace;

// Members a module may have; any other is a typo that would otherwise go unnoticed.
void OnlyMembers(const json& object, std::string_view where,
                 std::initializer_list<std::string_view> known) {
    // A list would otherwise be reported by its index, as items() gives array entries the names
    // "0", "1" and so on, and an empty one would pass.
    if (!object.is_object()) throw FieldError(where, "is not an object");
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end())
            throw FieldError(where, "has no member \"" + key + "\"");
    }
}

// A number, [min, max], or {"curve": [[time, value], ...], "multiplier": m}.
MinMaxCurve ReadCurve(const json& value, std::string_view where) {
    // A plain number turns into a curve through MinMaxCurve's conversion from float. The forms are
    // told apart by JSON type, so a list of any length but 2 ends at the error below.
    if (value.is_number()) return value.get<float>();
    if (value.is_array() && value.size() == 2)
        return MinMaxCurve::Between(NumberValue(value[0], where), NumberValue(value[1], where));
    if (value.is_object() && value.contains("curve")) {
        OnlyMembers(value, where, {"curve", "multiplier"});
        std::vector<MinMaxCurve::Key> keys;
        for (const json& key : DocumentList(value, "curve")) {
            if (!key.is_array() || key.size() != 2)
                throw FieldError(where, "has a key not [time, value]");
            keys.push_back({NumberValue(key[0], where), NumberValue(key[1], where)});
        }
        // A curve of [[0, 1], [1, 0]] with multiplier 3 passes on two keys and 3; without a
        // multiplier it passes 1.
        return MinMaxCurve::Over(std::move(keys), DocumentField(value, "multiplier", 1.0f));
    }
    throw FieldError(where, "is not a number, [min, max] or {\"curve\": ...}");
}

// A colour, {"min": colour, "max": colour}, or {"gradient": [[time, colour], ...]}.
MinMaxGradient ReadGradient(const json& value, std::string_view where) {
    if (value.is_array()) return ColorValue(value, where);
    if (value.is_object() && value.contains("gradient")) {
        // Giving min or max next to a gradient is an error, not a silent choice between the two.
        OnlyMembers(value, where, {"gradient"});
        std::vector<MinMaxGradient::Key> keys;
        for (const json& key : DocumentList(value, "gradient")) {
            if (!key.is_array() || key.size() != 2)
                throw FieldError(where, "has a key not [time, colour]");
            keys.push_back({NumberValue(key[0], where), ColorValue(key[1], where)});
        }
        return MinMaxGradient::Over(std::move(keys));
    }
    if (value.is_object()) {
        OnlyMembers(value, where, {"min", "max"});
        // Both are tested first because operator[] on a const json must not be given a missing
        // key.
        if (!value.contains("min") || !value.contains("max"))
            throw FieldError(where, "needs min and max");
        return MinMaxGradient::Between(ColorValue(value["min"], where),
                                       ColorValue(value["max"], where));
    }
    throw FieldError(where, "is not a colour, {\"min\", \"max\"} or {\"gradient\": ...}");
}

template <class E>
E ReadName(const json& value, std::string_view where,
           std::initializer_list<std::pair<std::string_view, E>> names) {
    // A value of another type skips the search and gets the same error as an unknown name, which
    // lists what is allowed; for ReadSpace it ends in "is not one of local, world". get_ref needs
    // this test, as it throws for a value that is not a string.
    if (value.is_string()) {
        for (const auto& [name, e] : names)
            if (value.get_ref<const std::string&>() == name) return e;
    }
    std::string allowed;
    for (const auto& [name, e] : names)
        allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    throw FieldError(where, "is not one of " + allowed);
}

Space ReadSpace(const json& value, std::string_view where) {
    return ReadName<Space>(value, where, {{"local", Space::Local}, {"world", Space::World}});
}

// Calls `read(member, value)` for each member of `object` after checking it is known.
template <class F>
void EachMember(const json& object, std::string_view where,
                std::initializer_list<std::string_view> known, F read) {
    // All names are checked before the first read, so an unknown member throws before anything of
    // this object is stored. nlohmann::json keeps object members sorted by name, so `read` sees
    // them in that order and not in the document's; a callback must not count on the order they
    // were written in.
    OnlyMembers(object, where, known);
    for (const auto& [key, value] : object.items())
        read(std::string_view(key), value);
}

// A member to be added needs its name in the list and a branch below: without the first it is
// refused, without the second it is accepted and ignored. Members the document leaves out keep the
// value `main` came with.
void ReadMain(const json& m, ParticleSystemModules::MainModule& main) {
    EachMember(m, "main",
               {"duration", "loop", "startDelay", "startLifetime", "startSpeed", "startSize",
                "startRotation", "startColor", "gravityModifier", "simulationSpace",
                "simulationSpeed", "useUnscaledTime", "maxParticles", "playOnAwake"},
               [&](std::string_view key, const json& v) {
                   if (key == "duration") main.duration = NumberValue(v, key);
                   // DocumentField looks the member up again by name. The key came from m itself,
                   // so the fallback does not stand in for a missing member; it also gives the
                   // type to read.
                   if (key == "loop") main.loop = DocumentField(m, key, main.loop);
                   if (key == "startDelay") main.startDelay = ReadCurve(v, key);
                   if (key == "startLifetime") main.startLifetime = ReadCurve(v, key);
                   if (key == "startSpeed") main.startSpeed = ReadCurve(v, key);
                   if (key == "startSize") main.startSize = ReadCurve(v, key);
                   if (key == "startRotation") main.startRotation = ReadCurve(v, key);
                   if (key == "startColor") main.startColor = ReadGradient(v, key);
                   if (key == "gravityModifier") main.gravityModifier = ReadCurve(v, key);
                   if (key == "simulationSpace") main.simulationSpace = ReadSpace(v, key);
                   if (key == "simulationSpeed") main.simulationSpeed = NumberValue(v, key);
                   if (key == "useUnscaledTime")
                       main.useUnscaledTime = DocumentField(m, key, main.useUnscaledTime);
                   // Negative limits are not refused here; Spawn counts them as 0.
                   if (key == "maxParticles") main.maxParticles = DocumentField(m, key, 0);
                   if (key == "playOnAwake") main.playOnAwake = DocumentField(m, key, true);
               });
}

// Two names differ from the fields: "cycles" fills cycleCount and "interval" fills repeatInterval.
// With time 0.5, count 10, cycles 3, interval 0.2 and probability 1, a 2 s cycle gets 10 particles
// at 0.5, 0.7 and 0.9. EmitDuring takes cycles of 0 or less as repeating until the cycle ends.
ParticleSystemModules::Burst ReadBurst(const json& b) {
    ParticleSystemModules::Burst burst;
    EachMember(b, "bursts", {"time", "count", "cycles", "interval", "probability"},
               [&](std::string_view key, const json& v) {
                   if (key == "time") burst.time = NumberValue(v, key);
                   if (key == "count") burst.count = ReadCurve(v, key);
                   if (key == "cycles") burst.cycleCount = DocumentField(b, key, 1);
                   if (key == "interval") burst.repeatInterval = NumberValue(v, key);
                   if (key == "probability") burst.probability = NumberValue(v, key);
               });
    return burst;
}

// "enabled" is allowed here without a branch, because ReadModule reads it after this returns.
void ReadEmission(const json& e, ParticleSystemModules::EmissionModule& emission) {
    EachMember(e, "emission", {"enabled", "rateOverTime", "bursts"},
               [&](std::string_view key, const json& v) {
                   if (key == "rateOverTime") emission.rateOverTime = ReadCurve(v, key);
                   if (key != "bursts") return;
                   // Bursts keep the document's order, which matters for seeded systems:
                   // EmitDuring goes through them in turn and draws random numbers as it goes.
                   for (const json& b : DocumentList(e, "bursts"))
                       emission.bursts.push_back(ReadBurst(b));
               });
}

void ReadShape(const json& s, ParticleShape& shape) {
    using Type = ParticleShape::Type;
    EachMember(s, "shape",
               {"enabled", "shapeType", "angle", "radius", "radiusThickness", "arc", "scale",
                "position", "rotation"},
               [&](std::string_view key, const json& v) {
                   // Shapes are given by name; the enum's numbers are refused, since ReadName
                   // accepts strings alone.
                   if (key == "shapeType")
                       shape.shapeType = ReadName<Type>(v, key,
                                                        {{"cone", Type::Cone},
                                                         {"sphere", Type::Sphere},
                                                         {"circle", Type::Circle},
                                                         {"box", Type::Box},
                                                         {"edge", Type::Edge}});
                   // Out-of-range values of angle, radiusThickness and arc are stored as they
                   // come, and ParticleShape::Sample clamps them when it draws.
                   if (key == "angle") shape.angle = NumberValue(v, key);
                   if (key == "radius") shape.radius = NumberValue(v, key);
                   if (key == "radiusThickness") shape.radiusThickness = NumberValue(v, key);
                   if (key == "arc") shape.arc = NumberValue(v, key);
                   if (key == "scale") shape.scale = Vector3Value(v, key);
                   if (key == "position") shape.position = Vector3Value(v, key);
                   if (key == "rotation") shape.rotation = Vector3Value(v, key);
               });
}

// A module given is on unless it says "enabled": false.
template <class Module, class Read>
void ReadModule(const json& fields, std::string_view name, Module& module, Read read) {
    auto it = fields.find(name);
    if (it == fields.end()) return;
    // Runs first because it throws when the value is not an object, so the lookup of "enabled"
    // gets one. An empty object passes: "sizeOverLifetime": {} switches that module on with its
    // default size.
    read(*it, module);
    module.enabled = DocumentField(*it, "enabled", true);
}

// Read whole before the renderer is added, so a wrong field leaves no half-set renderer behind.
struct RendererFields {
    ParticleSystemRenderer::RenderMode renderMode = ParticleSystemRenderer::RenderMode::Billboard;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    // Optional marks the member as left out, so an existing renderer keeps its layer. A plain
    // default could not tell the two apart.
    std::optional<std::string> sortingLayerName;
    int sortingOrder = 0;
    std::optional<std::string> shader;
};

RendererFields ReadRenderer(const json& fields) {
    using Mode = ParticleSystemRenderer::RenderMode;
    RendererFields r;
    EachMember(fields, "fields",
               {"renderMode", "lengthScale", "velocityScale", "sortingLayerName", "sortingOrder",
                "shader"},
               [&](std::string_view key, const json& v) {
                   if (key == "renderMode")
                       r.renderMode = ReadName<Mode>(
                           v, key, {{"billboard", Mode::Billboard}, {"stretch", Mode::Stretch}});
                   if (key == "lengthScale") r.lengthScale = NumberValue(v, key);
                   if (key == "velocityScale") r.velocityScale = NumberValue(v, key);
                   if (key == "sortingLayerName")
                       r.sortingLayerName = DocumentField<std::string>(fields, key, {});
                   if (key == "sortingOrder") r.sortingOrder = DocumentField(fields, key, 0);
                   if (key == "shader") r.shader = DocumentField<std::string>(fields, key, {});
               });
    return r;
}

// A material of its own for the renderer, with the shader of that name; a name no shader has
// draws with the error shader, as a material document's would.
std::shared_ptr<Material> MaterialOf(const std::string& shaderName) {
    std::shared_ptr<Shader> shader = Shader::Find(shaderName);
    // Unlike a wrong field, an unknown shader does not throw, so the renderer still loads and the
    // warning tells which name was wrong.
    if (!shader)
        Log::Warning("ParticleSystemRenderer: no shader \"{0}\"; it draws with the error shader",
                     shaderName);
    return std::make_shared<Material>(std::move(shader));
}

}  // namespace

ParticleSystemModules ParticleSystemFormat::ReadSystem(const json& fields) {
    // Checked before any module is read, so a misspelt module name is reported instead of leaving
    // that module at its defaults.
    OnlyMembers(
        fields, "fields",
        {"main", "emission", "shape", "colorOverLifetime", "sizeOverLifetime",
         "velocityOverLifetime", "rotationOverLifetime", "randomSeed", "useAutoRandomSeed"});
    ParticleSystemModules m;
    // main takes no "enabled" member, so it is read directly and not through ReadModule.
    if (auto it = fields.find("main"); it != fields.end()) ReadMain(*it, m.main);
    ReadModule(fields, "emission", m.emission, ReadEmission);
    ReadModule(fields, "shape", m.shape, ReadShape);
    ReadModule(fields, "colorOverLifetime", m.colorOverLifetime, [](const json& j, auto& c) {
        OnlyMembers(j, "colorOverLifetime", {"enabled", "color"});
        if (j.contains("color")) c.color = ReadGradient(j["color"], "color");
    });
    ReadModule(fields, "sizeOverLifetime", m.sizeOverLifetime, [](const json& j, auto& s) {
        OnlyMembers(j, "sizeOverLifetime", {"enabled", "size"});
        if (j.contains("size")) s.size = ReadCurve(j["size"], "size");
    });
    ReadModule(fields, "velocityOverLifetime", m.velocityOverLifetime, [](const json& j, auto& v) {
        EachMember(j, "velocityOverLifetime", {"enabled", "x", "y", "z", "space"},
                   [&](std::string_view key, const json& value) {
                       if (key == "x") v.x = ReadCurve(value, key);
                       if (key == "y") v.y = ReadCurve(value, key);
                       if (key == "z") v.z = ReadCurve(value, key);
                       if (key == "space") v.space = ReadSpace(value, key);
                   });
    });
    ReadModule(fields, "rotationOverLifetime", m.rotationOverLifetime, [](const json& j, auto& r) {
        OnlyMembers(j, "rotationOverLifetime", {"enabled", "z"});
        if (j.contains("z")) r.z = ReadCurve(j["z"], "z");
    });
    // A seed given is the seed; without one it is drawn at every start.
    m.useAutoRandomSeed =
        DocumentField(fields, "useAutoRandomSeed", !fields.contains("randomSeed"));
    // A document with just "randomSeed": 7 uses seed 7 at every start. With "useAutoRandomSeed":
    // true beside it, ParticleSystem::Restart draws a new seed over the 7.
    m.randomSeed = DocumentField<uint32_t>(fields, "randomSeed", m.randomSeed);
    return m;
}

void ParticleSystemFormat::Register() {
    ComponentRegistry::Register("ParticleSystem", [](GameObject& object, const json& fields) {
        // ReadSystem runs before AddComponent is entered, so an error in the fields leaves the
        // object without a half-made system.
        object.AddComponent<ParticleSystem>(ReadSystem(fields));
    });
    ComponentRegistry::Register("ParticleSystemRenderer", [](GameObject& object, const json& f) {
        RendererFields read = ReadRenderer(f);
        // When the object has a renderer already, it is set up again and not doubled. Members the
        // document leaves out go back to the RendererFields defaults, apart from the layer and the
        // material, which stay.
        auto* renderer = object.GetComponent<ParticleSystemRenderer>();
        if (!renderer) renderer = object.AddComponent<ParticleSystemRenderer>();
        renderer->renderMode = read.renderMode;
        renderer->lengthScale = read.lengthScale;
        renderer->velocityScale = read.velocityScale;
        if (read.sortingLayerName) renderer->SetSortingLayerName(*read.sortingLayerName);
        renderer->SetSortingOrder(read.sortingOrder);
        if (read.shader) renderer->SetSharedMaterial(MaterialOf(*read.shader));
    });
}

}  // namespace engine
