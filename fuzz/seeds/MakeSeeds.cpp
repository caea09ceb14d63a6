// Writes the seed corpus of every fuzz target into the folder given, one folder per target,
// from the fixture trees: fatpack makes the packs and indexes, the media fixtures the images
// and sounds, the host's own writers the rest.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SoundWriter.h"
#include "engine/core/Application.h"
#include "engine/device/LocalNotifications.h"
#include "engine/ui/Font.h"
#include "fixtures/FixtureTree.h"
#include "fixtures/Media.h"
#include "host/boot/GamePrefs.h"
#include "host/sdk/OrvelSDK_SignInWithApple.h"
#include "host/util/ZipArchive.h"
#include "support/GatewayAnswer.h"
#include "tools/devserver/Gateway.h"
#include "tools/fatpack/Fatpack.h"
#include "tools/fatpack/PackArchive.h"

namespace {

namespace fs = std::filesystem;

// Owns the output folder for one run. Constructing it clears that folder, sets up a scratch folder
// inside it and points the engine's application folders there, so it has to exist before a step
// uses preferences. Steps build in the scratch folder and hand finished bytes to Add; destruction
// removes the scratch folder and leaves the target folders.
class Seeds {
  public:
    // The scratch path is built from out_, not from the parameter, which has already been moved
    // from at that point. This relies on out_ being declared before work_, since members are
    // initialized in declaration order.
    explicit Seeds(fs::path out) : out_(std::move(out)), work_(out_ / ".work") {
        // Whatever the given folder held is deleted, so seeds from an earlier run under names no
        // longer used do not linger.
        fs::remove_all(out_);
        fs::create_directories(work_);
        // Preferences are later saved and read back through these folders, so they must point into
        // the scratch folder before Prefs runs. Only the data folder is created here.
        engine::Application::SetFolders(work_ / "app", work_ / "data");
        fs::create_directories(work_ / "data");
    }
    // Also runs when a step throws, because main holds the object inside its try block. Seeds
    // already written then stay, but the scratch folder goes.
    ~Seeds() { fs::remove_all(work_); }

    // The target and the name become the path, so two seeds of one target need different names. A
    // '/' in a name would make a subfolder, which is why callers turn member paths into flat names
    // first.
    void Add(const std::string& target, const std::string& name, std::string_view bytes) {
        fixtures::WriteFile(out_ / target / name, bytes);
    }
    const fs::path& work() const { return work_; }

  private:
    fs::path out_;
    fs::path work_;
};

// Packs several inputs into the one byte string a target receives, with a NUL between neighbours
// and none at the end. {"{}", "platform=other"} gives 2 + 1 + 14 = 17 bytes. The parts must hold
// no NUL themselves, or they would split in the wrong place; an empty last part shows up as a
// trailing NUL.
std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Appended as a character, since appending the literal "\0" as a C string would add
        // nothing.
        if (i > 0) joined.push_back('\0');
        joined += parts[i];
    }
    return joined;
}

// Builds one fixture tree with fatpack and returns the folder the result lies in. The same options
// go to Build and TargetFolder, so the path matches what was built. The output folder carries the
// mode, as in "basic-remote" and "basic-packaged", so that two builds of one tree do not share a
// folder.
fs::path BuildTree(const Seeds& seeds, const std::string& tree, bool remote) {
    fatpack::Options options;
    options.manifest = fixtures::Tree(tree) / "fatpack.json";
    options.out = seeds.work() / (tree + (remote ? "-remote" : "-packaged"));
    if (remote) options.remote = "android";
    fatpack::Build(options);
    return fatpack::TargetFolder(options);
}

// Two trees in two modes give four indexes, in the order basic-packaged, basic-remote,
// bundles-packaged, bundles-remote. Each index is a seed by itself and is kept for the pairs
// below.
void Indexes(Seeds& seeds) {
    std::vector<std::string> indexes;
    for (const char* tree : {"basic", "bundles"}) {
        for (bool remote : {false, true}) {
            fs::path folder = BuildTree(seeds, tree, remote);
            std::string name = std::string(tree) + (remote ? "-remote" : "-packaged");
            std::string fat = fixtures::ReadFile(folder / "fat");
            seeds.Add("xfat_index", name, fat);
            indexes.push_back(fat);
            // Each pack feeds both the archive reader and the unzip target. The build name goes in
            // front because packs from different builds may have the same file name. Directory
            // order is unspecified, but the names do not depend on it.
            for (const auto& entry : fs::directory_iterator(folder / "bundle")) {
                std::string pack = fixtures::ReadFile(entry.path());
                seeds.Add("pack_archive", name + "-" + entry.path().filename().string(), pack);
                seeds.Add("unzip", name + "-" + entry.path().filename().string(), pack);
            }
        }
    }
    // Valid JSON that is not an object, so mutations also start from a document without any index
    // in it.
    seeds.Add("xfat_index", "null", "null");
    for (size_t i = 0; i < indexes.size(); ++i) {
        // Takes ordered pairs, including an index with itself: 4 x 4 = 16 seeds. "1-2" goes from
        // basic-remote to bundles-packaged and "2-1" goes back, so both directions of a change are
        // covered, and "0-0" is the case with no difference.
        for (size_t j = 0; j < indexes.size(); ++j)
            seeds.Add("fat_diff", std::to_string(i) + "-" + std::to_string(j),
                      Joined({indexes[i], indexes[j]}));
    }
}

// A unit whose animation plays a clip on itself and a child: every property, a step curve, a
// path that names no child, and the clip as the document the reference resolves to.
void AnimationDocuments(Seeds& seeds) {
    // "Arm" matches the template's child and "Leg" matches nothing. The curve without a path is
    // the one for the animated object itself. Keys come with and without tangents, and the last
    // curve switches Arm off at 0.5, halfway through the clip's length of 1.
    seeds.Add("asset_document", "animated-unit",
              Joined({R"({"type": "Template", "root": {"name": "Unit",
  "components": [{"type": "Animation", "fields": {"clip": "anim/walk.asset",
    "clips": ["anim/walk.asset", null], "playAutomatically": true, "wrapMode": 4}}],
  "children": [{"name": "Arm"}]}})",
                      R"({"type": "AnimationClip", "length": 1, "wrapMode": "loop", "curves": [
  {"path": "Arm", "property": "localPosition.x", "keys": [
    {"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, {"time": 1, "value": 2}]},
  {"path": "Arm", "property": "localPosition.y", "step": true, "keys": [{"time": 0, "value": 1}]},
  {"property": "localPosition.z", "keys": [{"time": 0.5, "value": 3}]},
  {"path": "Arm", "property": "localEulerAngles.x", "keys": [{"time": 0, "value": 90}]},
  {"path": "Arm", "property": "localEulerAngles.y", "keys": [{"time": 0, "value": 45}]},
  {"path": "Arm", "property": "localEulerAngles.z", "keys": [{"time": 0, "value": 30}]},
  {"path": "Arm", "property": "localScale.x", "keys": [{"time": 0, "value": 2}]},
  {"path": "Arm", "property": "localScale.y", "keys": [{"time": 0, "value": 2}]},
  {"path": "Arm", "property": "localScale.z", "keys": [{"time": 0, "value": 2}]},
  {"path": "Leg", "property": "active", "keys": [{"time": 0, "value": 1}]},
  {"path": "Arm", "property": "active", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}
]})"}));
}

// The render layer's documents: the fixture atlas and tower (its references resolve to the next
// parts in the order they are met), a shader document behind a material that names it by path, and
// a template with a camera and a particle system whose fields reach every module.
void RenderDocuments(Seeds& seeds, const fs::path& tree) {
    std::string atlas = fixtures::ReadFile(tree / "sprites/icons.asset");
    // Parts are handed out by position, not by path, so their order has to follow the order of the
    // references in the tower document. The atlas therefore appears twice before glow.asset;
    // changing the references in the fixture means changing this list too.
    seeds.Add("asset_document", "tower-with-atlas",
              Joined({fixtures::ReadFile(tree / "render/tower.prefab"), atlas, atlas,
                      fixtures::ReadFile(tree / "render/glow.asset")}));
    // The material sets _Color, _Width and _MainTex, the same three names the shader declares, so
    // each value meets a declared property of type Color, Float or Texture.
    seeds.Add("asset_document", "material-with-shader",
              Joined({R"({"type": "Material",
        "shader": "render/outline.asset", "renderQueue": 2450,
        "properties": {"_Color": [0, 1, 0, 1], "_Width": 0.5, "_MainTex": "sprites/icons.png"}})",
                      R"({"type": "Shader", "name": "Fuzz/Outline",
        "vertex": ["#version 300 es", "void main() {}"], "fragment": "void main() {}",
        "properties": [{"name": "_Color", "type": "Color", "default": [1, 0, 0, 1]},
                       {"name": "_Width", "type": "Float", "default": 1},
                       {"name": "_MainTex", "type": "Texture"}],
        "queue": 2450, "blend": ["SrcAlpha", "OneMinusSrcAlpha"], "cull": "Off", "zTest": "LessEqual",
        "zWrite": false, "colorMask": "RGBA",
        "stencil": {"ref": 1, "comp": "Always", "pass": "IncrementSaturate", "readMask": 255,
                    "writeMask": 255}})"}));
    // A single document without references, so it needs no joining. It has one collider of each of
    // three shapes, with the sphere disabled.
    seeds.Add("asset_document", "colliders", R"({"type": "Template", "root": {
  "name": "Tower", "layer": 8, "components": [
    {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [1, 2, 1], "isTrigger": false}}],
  "children": [
    {"name": "Ball", "components": [{"type": "SphereCollider", "fields": {"radius": 0.5, "enabled": false}}]},
    {"name": "Pole", "components": [
      {"type": "CapsuleCollider", "fields": {"radius": 0.25, "height": 3, "direction": 2}}]}]}})");
    // The particle fields use the different forms a value can take: a plain number (startSpeed 3),
    // a pair (startLifetime [0.2, 0.4]), a curve with a multiplier (startSize), and colours as a
    // min/max pair or a gradient. Keep a sample of each form when editing, so that mutations can
    // start from it.
    seeds.Add("asset_document", "camera-and-particles", R"({"type": "Template", "root": {
  "name": "Effects", "components": [
    {"type": "Camera", "fields": {"clearFlags": 2, "backgroundColor": [0, 0, 0, 1],
      "orthographic": true, "orthographicSize": 5, "fieldOfView": 60, "nearClipPlane": 0.3,
      "farClipPlane": 1000, "depth": -1, "cullingMask": -1}}],
  "children": [{"name": "Hit", "components": [
    {"type": "ParticleSystem", "fields": {
      "main": {"duration": 0.5, "loop": true, "startDelay": 0.1, "startLifetime": [0.2, 0.4],
               "startSpeed": 3, "startSize": {"curve": [[0, 1], [1, 3]], "multiplier": 2},
               "startRotation": [0, 90], "startColor": {"min": [1, 0, 0], "max": [1, 1, 0, 0.5]},
               "gravityModifier": 0.5, "simulationSpace": "world", "simulationSpeed": 2,
               "useUnscaledTime": true, "playOnAwake": true, "maxParticles": 40},
      "emission": {"rateOverTime": 20, "bursts": [{"time": 0, "count": [4, 12], "cycles": 2,
                                                   "interval": 0.1, "probability": 0.5}]},
      "shape": {"shapeType": "cone", "angle": 25, "radius": 0.25, "radiusThickness": 1,
                "arc": 180, "position": [0, 1, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1]},
      "colorOverLifetime": {"color": {"gradient": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]}},
      "sizeOverLifetime": {"size": {"curve": [[0, 1], [1, 0]]}},
      "velocityOverLifetime": {"x": 0, "y": [1, 2], "z": 0, "space": "local"},
      "rotationOverLifetime": {"z": 90},
      "useAutoRandomSeed": false, "randomSeed": 77}},
    {"type": "ParticleSystemRenderer", "fields": {
      "renderMode": "stretch", "lengthScale": 1.5, "velocityScale": 0.1, "sortingOrder": 5,
      "shader": "Particles/Additive"}}]}]}})");
}

// Interface objects: rects, and references to earlier, later and other roots' nodes.
void InterfaceDocuments(Seeds& seeds) {
    // Node paths start at the template's root, not at the node that holds the component: the
    // innermost NodeLinks uses "" as well. "Missing" names no node and one list entry is null, so
    // unresolved references are part of the seed.
    seeds.Add("asset_document", "interface-template", R"({"type": "Template", "root": {
  "name": "Menu", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                           "anchoredPosition": [0, 0], "sizeDelta": [-20, -20]},
  "components": [{"type": "NodeLinks", "fields": {
    "node": {"node": "Viewport/Content"}, "transform": {"node": "", "component": "Transform"},
    "nodes": [{"node": "Viewport"}, null, {"node": "Missing"}],
    "links": [{"node": "Viewport/Content", "component": "NodeLinks"}]}}],
  "children": [{"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
    "children": [{"name": "Content", "rect": {"pivot": [0, 1], "sizeDelta": [0, 800]},
      "components": [{"type": "NodeLinks", "fields": {"node": {"node": ""}}}]}]}]}})");
    // A leading '/' starts the path at the scene's root objects. "/Overlay/Close" points to an
    // object listed after the one that refers to it, so it can only be resolved once the later
    // object exists; "/" has no name after the slash.
    seeds.Add("asset_document", "interface-scene", R"({"type": "Scene", "objects": [
  {"name": "UI", "rect": {"sizeDelta": [1280, 720]},
   "components": [{"type": "NodeLinks", "fields": {"nodes": [{"node": "/Overlay/Close"}, {"node": "/"}]}}]},
  {"name": "Overlay", "children": [{"name": "Close", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1]}}]}]})");
    // The paths here show the same rule on real controls: the toggle inside "Sound" names its
    // check mark "Sound/Check", and its group "" is the root, where the ToggleGroup sits. Values
    // start in range, such as 7 between 0 and 10, and a 10-character text under a limit of 12.
    seeds.Add("asset_document", "interface-controls", R"({"type": "Template", "root": {
  "name": "Form", "rect": {"sizeDelta": [400, 300]},
  "components": [{"type": "ToggleGroup", "fields": {"allowSwitchOff": false}}],
  "children": [
    {"name": "Ok", "rect": {}, "components": [{"type": "Image"}, {"type": "Button", "fields": {
      "transition": 1, "pressedColor": [1, 0, 0], "fadeDuration": 0, "targetGraphic": {"node": "Ok"}}}]},
    {"name": "Sound", "rect": {}, "components": [{"type": "Toggle", "fields": {
      "isOn": true, "group": {"node": ""}, "graphic": {"node": "Sound/Check"}}}],
     "children": [{"name": "Check", "rect": {}, "components": [{"type": "Image"}]}]},
    {"name": "Volume", "rect": {}, "components": [{"type": "Slider", "fields": {
      "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 7, "direction": 2,
      "fillRect": {"node": "Volume/Fill"}}}], "children": [{"name": "Fill", "rect": {}}]},
    {"name": "Name", "rect": {}, "components": [{"type": "InputField", "fields": {
      "contentType": 5, "characterLimit": 12, "text": "ann o'neil", "asteriskChar": "*"}}]},
    {"name": "Level", "rect": {}, "components": [{"type": "Dropdown", "fields": {
      "options": ["easy", "hard"], "value": 1, "template": {"node": "Level/List"}}}],
     "children": [{"name": "List", "rect": {}}]}]}})");
    // The content is 2000 high under a root 400 high, so there is something to scroll. The view
    // refers to the bar and the bar to its own handle, both by paths from the root.
    seeds.Add("asset_document", "interface-scroll-view", R"({"type": "Template", "root": {
  "name": "List", "rect": {"sizeDelta": [300, 400]},
  "components": [{"type": "ScrollRect", "fields": {
    "content": {"node": "Viewport/Content"}, "viewport": {"node": "Viewport"}, "horizontal": false,
    "movementType": 2, "elasticity": 0.2, "inertia": true, "decelerationRate": 0.2,
    "scrollSensitivity": 30, "verticalScrollbar": {"node": "Bar"},
    "verticalScrollbarVisibility": 2, "verticalScrollbarSpacing": -3}}],
  "children": [
    {"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                "pivot": [0, 1], "sizeDelta": [0, 2000]}}]},
    {"name": "Bar", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 1], "sizeDelta": [20, 0]},
     "components": [{"type": "Scrollbar", "fields": {"direction": 2, "size": 0.3, "value": 1,
                                                     "numberOfSteps": 0, "handleRect": {"node": "Bar/Handle"}}}],
     "children": [{"name": "Handle", "rect": {}}]}]}})");
}

// Works on a copy of the fixture tree, because generated media is added to it. The files must be
// written before the walk below, or the pack would lack them.
void AssetsPack(Seeds& seeds) {
    fs::path tree = fixtures::CopyTree("assets", seeds.work() / "assets");
    fixtures::WriteFile(tree / "images/icon.png", fixtures::PngFile(3, 2));
    fixtures::WriteFile(tree / "audio/fire.wav", fixtures::WavFile(22050, 2, 64));
    fixtures::WriteFile(tree / "audio/loop.ogg", fixtures::OggVorbisFile(44100, 1, 88200));
    fatpack::PackArchive archive(true);
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        if (!entry.is_regular_file()) continue;
        // The generic form uses '/' on each platform, which gives portable member names and lets
        // the replacement below find the separators.
        std::string member = fs::relative(entry.path(), tree).generic_string();
        archive.Add(member, entry.path());
        std::string ext = entry.path().extension().string();
        // Only documents become seeds of their own; images and sounds go into the pack alone.
        // "render/tower.prefab" is stored as "render-tower.prefab".
        if (ext == ".asset" || ext == ".prefab" || ext == ".scene") {
            std::string name = member;
            std::replace(name.begin(), name.end(), '/', '-');
            seeds.Add("asset_document", name, fixtures::ReadFile(entry.path()));
        }
    }
    // Written beside the copied tree rather than in it, and read back only after Write has
    // finished.
    archive.Write(seeds.work() / "assets.zip");
    seeds.Add("pack_archive", "assets", fixtures::ReadFile(seeds.work() / "assets.zip"));
    // Entry names that must stay inside the target folder, beside a plain one.
    const std::string text = "hello";
    // One entry climbs directly, one is absolute, and "a/../../b" climbs only once it is
    // normalized, to "../b", so checking just the first component would not catch it.
    for (const char* entry : {"folder/hello.txt", "../outside.txt", "/absolute.txt", "a/../../b"}) {
        // The span covers the five characters of the text without the terminating NUL.
        auto zip = host::ZipArchive::CreateWithEntry(
            entry, std::as_bytes(std::span(text.data(), text.size())));
        // Slashes must go, or the seed itself would land in another folder: "../outside.txt"
        // becomes "entry-.._outside.txt".
        std::string name = entry;
        std::replace(name.begin(), name.end(), '/', '_');
        seeds.Add("unzip", "entry-" + name,
                  std::string(reinterpret_cast<const char*>(zip.data()), zip.size()));
    }
    // A template that refers to another document: the reference resolves to the next part.
    seeds.Add("asset_document", "bullet-with-effect",
              Joined({fixtures::ReadFile(tree / "bullets/arrow.asset"),
                      fixtures::ReadFile(tree / "effects/fire.prefab")}));
    RenderDocuments(seeds, tree);
    InterfaceDocuments(seeds);
    AnimationDocuments(seeds);
}

// Short tones in every sample format and channel layout the decoders take, so mutations start
// from real streams.
void SoundSeeds(Seeds& seeds) {
    using content::SoundWriter;
    // Makes frames * channels interleaved samples of a sine at half amplitude. The phase advances
    // per sample, not per frame, so neighbouring channels hold neighbouring points of one wave.
    // The frequency is only stored in the sound and does not change the samples. A full cycle
    // takes about 126 samples, so 40 mono frames cover roughly a third of it.
    auto tone = [](int frequency, int channels, int frames) {
        SoundWriter::Sound sound{frequency, channels, {}};
        for (int i = 0; i < frames * channels; ++i)
            sound.samples.push_back(0.5f * static_cast<float>(std::sin(0.05 * i)));
        return sound;
    };
    // The sample format is named only for U8 and F32; the other two calls take the writer's
    // default.
    seeds.Add("wav", "u8-mono", SoundWriter::Wav(tone(8000, 1, 40), SoundWriter::WavSample::U8));
    seeds.Add("wav", "s16-stereo", SoundWriter::Wav(tone(22050, 2, 64)));
    seeds.Add("wav", "f32-mono", SoundWriter::Wav(tone(48000, 1, 32), SoundWriter::WavSample::F32));
    seeds.Add("wav", "s16-quad", SoundWriter::Wav(tone(44100, 4, 16)));
    seeds.Add("ogg", "mono", SoundWriter::OggVorbis(tone(44100, 1, 300), 0.0f));
    seeds.Add("ogg", "stereo", SoundWriter::OggVorbis(tone(22050, 2, 300), 0.0f));
    // Six channels of 100 frames give 600 samples, as many as the stereo seed, so the extra
    // channels do not make the seed larger.
    seeds.Add("ogg", "surround", SoundWriter::OggVorbis(tone(48000, 6, 100), 0.0f));
}

void Media(Seeds& seeds) {
    seeds.Add("png", "3x2", fixtures::PngFile(3, 2));
    seeds.Add("png", "1x1", fixtures::PngFile(1, 1));
    SoundSeeds(seeds);
    // The system's default font, whole and cut short.
    std::string font = fixtures::ReadFile(std::string(engine::Font::kDefaultPath));
    seeds.Add("font", "dejavu-sans", font);
    // The first 4096 bytes keep the font's table directory, while tables it lists can lie past the
    // end, which exercises the bounds checks on offsets.
    seeds.Add("font", "dejavu-sans-cut", font.substr(0, 4096));
}

// Lets GamePrefs write its own file and takes the result as the seed, so the seed follows the
// format if it changes. Save must come before the read, and the folders must already point to
// scratch.
void Prefs(Seeds& seeds) {
    host::GamePrefs::SetInt("Version", 21804);
    host::GamePrefs::SetInt("negative", -7);
    // Holds a two-byte UTF-8 character and quotes that need escaping. The space after \xA9 also
    // ends the hex escape.
    host::GamePrefs::SetString("name", "caf\xC3\xA9 \"quoted\"");
    host::GamePrefs::Save();
    seeds.Add("game_prefs", "saved",
              fixtures::ReadFile(engine::Application::PersistentDataPath() / "preferences"));
    seeds.Add("game_prefs", "null", "null");
}

void Settings(Seeds& seeds) {
    // In these initializer lists a list of string-first pairs becomes an object, so a
    // single-member object needs double braces: {{"url", ...}} is an object, while {"url", ...}
    // would be an array of two strings.
    nlohmann::json settings = {
        {"platform", "android"},
        {"gateway", {{"url", "http://127.0.0.1:8080"}}},
        {"net", {{"reachability", "carrier"}}},
        {"device", {{"memory_mb", 512}, {"deny_permissions", "android.permission.CAMERA"}}},
        {"update", {{"stall_timeout_s", 30}}},
        {"sdk",
         {{"ads",
           {{"app_key", "0123abcd"},
            {"rewarded_delay", 2},
            {"video_seconds", 0.5},
            {"reward", true}}},
          {"attribution", {{"dev_key", "abcdefghijKLMNOPQRST12"}, {"app_id", "1234567890"}}}}}};
    // The first part is the settings file and the rest are --set values, applied after the file is
    // loaded. net.reachability is "carrier" in the file and then set to "none", which covers an
    // override; sdk.ads.interstitial_delay is absent from the file, which covers adding a key.
    seeds.Add("settings", "nested",
              Joined({settings.dump(2), "net.reachability=none", "sdk.ads.interstitial_delay=1"}));
    seeds.Add("settings", "empty", Joined({"{}", "platform=other"}));
}

// Takes real answers from the development gateway by calling Answer directly, without sending a
// request. The fetch body comes before the version body in the joined seed, and each also serves
// alone as plain JSON.
void Gateway(Seeds& seeds) {
    devserver::GatewayAnswers answers;
    answers.Update(support::DefaultGatewayAnswer(), "gateway");
    answers.validate = false;
    devserver::Gateway gateway(answers);
    gateway.SetOrigin("http://127.0.0.1:8080", 8080);
    std::string fetch = gateway.Answer(devserver::Gateway::kFetchPath, {}).body;
    std::string version = gateway.Answer(devserver::Gateway::kVersionPath, {}).body;
    seeds.Add("gateway", "default", Joined({fetch, version}));
    seeds.Add("json_decode", "gateway-fetch", fetch);
    seeds.Add("json_decode", "gateway-version", version);
    // The mounts value has one more pair of braces than an object needs, which makes it an array
    // of one object. The empty faults list is spelled out because empty braces would not give an
    // array.
    nlohmann::json config = {{"listen", "127.0.0.1"},
                             {"port", 0},
                             {"gateway", support::DefaultGatewayAnswer()},
                             {"mounts", {{{"prefix", "/pub/rv2"}, {"root", "."}}}},
                             {"faults", nlohmann::json::array()}};
    seeds.Add("devserver_config", "run", config.dump(2));
}

void Answers(Seeds& seeds) {
    // The seed is written only when Login calls back. The lambda refers to seeds by reference, so
    // the call has to come while that object is alive.
    host::OrvelSDK_SignInWithApple::Login(
        [&](std::string answer) { seeds.Add("json_decode", "sign-in", answer); });
    seeds.Add("json_decode", "values", R"([1, -2.5e3, "x\u00e9\ud83d\ude00", true, null, {}, []])");
    // Parts alternate between an event name and its argument, so an event without an argument
    // still needs an empty part to keep the pairs aligned. Four parts make two events here, and
    // six make three in the next seed.
    seeds.Add("ad_events", "load-failed",
              Joined({"ADRewardLoadFaild", "3_no fill", "ADRewardLoadSuccess", ""}));
    seeds.Add("ad_events", "watch",
              Joined({"ADRewardOnShow", "", "ADRewardOnReward", "soldier", "ADRewardOnClose", ""}));
}

void Notifications(Seeds& seeds) {
    using namespace std::chrono;
    // The inner block ends the object's life before the file is read, so whatever it writes up to
    // its destruction is included.
    const fs::path file = seeds.work() / engine::LocalNotifications::kFileName;
    {
        engine::LocalNotifications notifications(file);
        // Both notifications name this channel, so it is registered before they are sent.
        notifications.RegisterChannel(
            {"default", "Default", "", engine::NotificationImportance::High});
        // A fixed moment instead of the current time keeps the schedule the same from run to run.
        const auto at = system_clock::time_point(seconds(1'800'000'000));
        notifications.Send({"once", "soon", at + hours(1), seconds(0)}, "default");
        // Starts 30 hours back and repeats every 24, so its times fall at -30, -6 and +18 hours.
        // At the Tick below it is overdue by more than one interval, while "once" is still an hour
        // ahead.
        notifications.Send({"daily", "every day", at - hours(30), hours(24)}, "default");
        notifications.Tick(at);
    }
    seeds.Add("notifications", "schedule", fixtures::ReadFile(file));
}

}  // namespace

int main(int argc, char** argv) {
    // Checked before Seeds is built, so a wrong call deletes nothing.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT\n");
        return 2;
    }
    try {
        // Must come first, since its constructor clears the output and sets the folders the later
        // steps use. A step that throws ends the run with status 1, and the steps after it write
        // no seeds.
        Seeds seeds(argv[1]);
        Indexes(seeds);
        AssetsPack(seeds);
        Media(seeds);
        Prefs(seeds);
        Settings(seeds);
        Gateway(seeds);
        Answers(seeds);
        Notifications(seeds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
