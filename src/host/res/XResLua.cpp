/*
 * Exposes XRes to Lua through small lambdas that adapt the script's arguments and forward them to
 * the method of the same name. TypeNamed turns a type name from a script into the engine
 * descriptor that the typed Load needs. The handles of the asynchronous loads are dropped here, so
 * a script gets its result through the callback; UnloadUnusedAssets alone returns its operation.
 */
#include "host/res/XResLua.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/asset/AudioClip.h"
#include "engine/asset/AudioConfig.h"
#include "engine/asset/BulletConfig.h"
#include "engine/asset/EffectConfig.h"
#include "engine/asset/MapData.h"
#include "engine/asset/SceneDocument.h"
#include "engine/asset/SpineConfig.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Template.h"
#include "engine/asset/TextAsset.h"
#include "engine/asset/Texture2D.h"
#include "host/res/XRes.h"
#include "lua/ClassBuilder.h"
#include "lua/Lua.h"

namespace host {

namespace {

using Callback = std::function<void(engine::AssetPtr)>;

// The names matched first are script aliases: "GameObject" gives Template and "Object" gives
// Asset. Any other name must equal a kind's short or full name exactly, case included; there is no
// fallback, and an unknown name throws.
const engine::AssetType& TypeNamed(std::string_view name) {
    if (name == "GameObject" || name == "Engine.GameObject") return engine::Template::StaticType();
    if (name == "Object" || name == "Engine.Object") return engine::Asset::StaticType();
    // The size must match the number of entries. A larger one would compile and leave null
    // pointers at the end, which the loop below would dereference.
    const std::array<const engine::AssetType*, 13> kinds = {
        &engine::Asset::StaticType(),        &engine::TextAsset::StaticType(),
        &engine::Texture2D::StaticType(),    &engine::Sprite::StaticType(),
        &engine::AudioClip::StaticType(),    &engine::Template::StaticType(),
        &engine::EffectConfig::StaticType(), &engine::BulletConfig::StaticType(),
        &engine::AudioConfig::StaticType(),  &engine::MapData::StaticType(),
        &engine::SpineConfig::StaticType(),  &engine::SceneDocument::StaticType(),
        &engine::AnimationClip::StaticType()};
    for (const engine::AssetType* kind : kinds) {
        // Returns the descriptor and not an element of the local array, so the reference stays
        // good after the return; XRes::Load keeps its address.
        if (kind->name == name || kind->fullName == name) return *kind;
    }
    throw std::runtime_error("unknown asset type '" + std::string(name) + "'");
}

}  // namespace

void RegisterXRes(lua::State& s) {
    lua::Class<XRes>(s, "XRes", "Loads assets and scenes by path from packs or built-ins.")
        .Static("Load",
                [](std::optional<std::string> path, Callback callback) {
                    // An absent path becomes the empty string, which LoadTask logs and drops
                    // without calling back. Asset is the type asked for when the script names
                    // none.
                    XRes::Load(path.value_or(""), engine::Asset::StaticType(), std::move(callback));
                },
                {"Loads an asset and calls back with it, or with nil when it cannot be loaded.",
                 {{"path", "lower-case, without extension"}, "callback"}})
        .Static("Load",
                [](std::optional<std::string> path, const std::string& type, Callback callback) {
                    // The type name is resolved before any task starts, so an unknown one throws
                    // out of this call and the callback is not run.
                    XRes::Load(path.value_or(""), TypeNamed(type), std::move(callback));
                },
                {"Loads an asset of a type.",
                 {"path",
                  {"type", "a type name such as \"Sprite\" or \"Engine.GameObject\""},
                  "callback"}})
        .Static(
            "LoadMulti",
            [](std::vector<std::string> paths,
               std::function<void(std::vector<engine::AssetPtr>)> callback) {
                XRes::LoadMulti(std::move(paths), std::move(callback));
            },
            {"Loads several assets and calls back once with them in order (nil where one failed).",
             {"paths", "callback"}})
        .Static("LoadScene",
                [](const std::string& name, std::function<void(bool)> callback) {
                    // The name is copied here because the task needs its own string after this
                    // call returns.
                    XRes::LoadScene(name, std::move(callback));
                },
                {"Loads a scene with its packs and calls back with whether it loaded.",
                 {"sceneName", "callback"}})
        .Static("LoadSceneSync", [](const std::string& name) { XRes::LoadSceneSync(name); },
                {"Loads a scene the index does not list; it replaces the current one at the end of "
                 "the frame.",
                 {"sceneName"}})
        .Static(
            "UnloadUnusedAssets", [] { return XRes::UnloadUnusedAssets(); },
            "Frees the assets nothing uses any more.");
}

}  // namespace host
