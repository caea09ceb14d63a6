/*
 * Puts the asset loader in reach of scripts as static functions, each a small lambda that adapts
 * the Lua arguments and forwards to XRes. A load that names a type first turns the text into a
 * type descriptor through TypeNamed, so a wrong name fails before any loading begins. Most calls
 * hand their result to the callback the script passes; LoadSceneSync and UnloadUnusedAssets take
 * none.
 */
#include "host/res/XResLua.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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

// Compares exactly, case included, against the short and the full name of each kind, and the first
// match wins. The returned reference is to the kind's own descriptor, not to the local array, so
// it stays valid after the call.
const engine::AssetType& TypeNamed(std::string_view name) {
    if (name == "GameObject" || name == "Engine.GameObject") return engine::Template::StaticType();
    // "Object" gives the same descriptor that Load without a type passes, so Load(path, "Object",
    // cb) and Load(path, cb) make the same request.
    if (name == "Object" || name == "Engine.Object") return engine::Asset::StaticType();
    // A new asset kind needs an entry here and a higher count. A count above the number of entries
    // would leave null pointers at the end, which the loop below dereferences.
    const std::array<const engine::AssetType*, 12> kinds = {
        &engine::Asset::StaticType(),        &engine::TextAsset::StaticType(),
        &engine::Texture2D::StaticType(),    &engine::Sprite::StaticType(),
        &engine::AudioClip::StaticType(),    &engine::Template::StaticType(),
        &engine::EffectConfig::StaticType(), &engine::BulletConfig::StaticType(),
        &engine::AudioConfig::StaticType(),  &engine::MapData::StaticType(),
        &engine::SpineConfig::StaticType(),  &engine::SceneDocument::StaticType()};
    for (const engine::AssetType* kind : kinds) {
        if (kind->name == name || kind->fullName == name) return *kind;
    }
    throw std::runtime_error("unknown asset type '" + std::string(name) + "'");
}

}  // namespace

void RegisterXRes(lua::State& s) {
    lua::Class<XRes>(s, "XRes")
        .Static("Load",
                [](std::optional<std::string> path, Callback callback) {
                    // The optional lets a script pass nil as the path: the call still reaches
                    // XRes::Load, with the fallback text in its place.
                    XRes::Load(path.value_or(""), engine::Asset::StaticType(), std::move(callback));
                })
        .Static("Load",
                [](std::optional<std::string> path, const std::string& type, Callback callback) {
                    // An unknown type name throws while the arguments are evaluated, so XRes::Load
                    // is not entered and the callback does not run.
                    XRes::Load(path.value_or(""), TypeNamed(type), std::move(callback));
                })
        .Static("LoadMulti",
                [](std::vector<std::string> paths,
                   std::function<void(std::vector<engine::AssetPtr>)> callback) {
                    XRes::LoadMulti(std::move(paths), std::move(callback));
                })
        .Static("LoadScene",
                [](const std::string& name, std::function<void(bool)> callback) {
                    XRes::LoadScene(name, std::move(callback));
                })
        .Static("LoadSceneSync", [](const std::string& name) { XRes::LoadSceneSync(name); })
        .Static("UnloadUnusedAssets", [] { return XRes::UnloadUnusedAssets(); });
}

}  // namespace host
