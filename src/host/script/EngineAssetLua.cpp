/*
 * Describes loaded assets and scenes to Lua. Text and audio assets build on the Engine.Asset base,
 * which supplies their name. Scenes are handled differently: GetActiveScene fills a small record
 * with the scene's facts, so a script never holds the engine's own scene object.
 */
#include "host/script/EngineAssetLua.h"

#include <string>

#include "engine/asset/AudioClip.h"
#include "engine/asset/SceneLoader.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/SceneManager.h"
#include "lua/ClassBuilder.h"
#include "lua/Lua.h"

namespace host {

namespace {

// Scenes belong to the engine and go away when replaced, so scripts get a copy of their facts.
struct SceneFacts {
    std::string name;
    // Tells two scenes apart where the name may not, for instance after a scene has been replaced
    // by one of the same name.
    int handle = 0;
    // Counted when the record was made; objects added to the scene later do not change it.
    int rootCount = 0;
};

}  // namespace

void RegisterEngineAsset(lua::State& s) {
    lua::Class<engine::Asset>(s, "Engine.Asset", "A loaded asset.")
        .Property(
            "name", [](const engine::Asset& a) { return a.name(); }, "Its name.");
}

void RegisterEngineTextAsset(lua::State& s) {
    lua::Class<engine::TextAsset>(s, "Engine.TextAsset", "A text or binary file asset.")
        .Base<engine::Asset>()
        .Property(
            "text", [](const engine::TextAsset& t) { return t.text(); }, "The content as text.")
        .Property(
            "bytes",
            [](const engine::TextAsset& t) {
                // The bytes are copied into a new vector each time the property is read, so the
                // script's data does not depend on the asset's memory. For a large file, read it
                // once and keep the result instead of reading it in a loop.
                return std::vector<std::byte>(t.bytes().begin(), t.bytes().end());
            },
            "The content as bytes.");
}

void RegisterEngineAudioClip(lua::State& s) {
    using engine::AudioClip;
    // length, frequency and samples describe the same span: 88200 frames at 44100 per second last
    // 2 seconds. Frames do not grow with the channel count.
    lua::Class<AudioClip>(s, "Engine.AudioClip", "A sound, decoded when it loaded.")
        .Base<engine::Asset>()
        .Property("length", &AudioClip::length, "Seconds.")
        .Property("frequency", &AudioClip::frequency, "The file's sample rate, per second.")
        .Property("channels", &AudioClip::channels, "1 (mono) or 2 (stereo).")
        .Property("samples", &AudioClip::samples, "Its length in frames at its frequency.");
}

void RegisterEngineScene(lua::State& s) {
    lua::ValueClass<SceneFacts>(s, "Engine.Scene", "Facts of a scene, copied when asked.")
        .Field("name", &SceneFacts::name, lua::Access::ReadOnly, "The scene's name.")
        .Field("handle", &SceneFacts::handle, lua::Access::ReadOnly,
               "The engine's number for the scene.")
        .Field("rootCount", &SceneFacts::rootCount, lua::Access::ReadOnly,
               "How many objects lie at its top level.");
}

void RegisterEngineSceneManager(lua::State& s) {
    // A load takes effect at the end of the frame, so GetActiveScene called right after LoadScene
    // still describes the old scene.
    lua::Class<engine::SceneManager>(s, "Engine.SceneManager", "Scene loading.")
        .Static(
            "GetActiveScene",
            [] {
                // The reference is used within this call alone; what leaves the lambda is the
                // copied record, which stays valid when the scene is replaced.
                engine::Scene& scene = engine::SceneManager::GetActiveScene();
                // The values must follow the order of the fields in SceneFacts. handle and
                // rootCount are both int, so swapping them would still compile and give scripts
                // the wrong numbers.
                return SceneFacts{scene.name(), scene.handle(), scene.rootCount()};
            },
            "The scene now shown.")
        .Static("LoadScene", [](const std::string& name) { engine::SceneLoader::LoadScene(name); },
                {"Replaces the scene at the end of the frame.", {"sceneName"}});
}

}  // namespace host
