/*
 * Describes engine classes to a Lua state, one registration function per class. Most properties
 * read straight from the engine object through a getter, while scenes are handed over as small
 * value records filled at the moment of the call. Text assets, textures and sprites name
 * Engine.Asset as their base and add only their own properties.
 */
#include "host/res/EngineAssetLua.h"

#include <string>

#include "engine/asset/SceneLoader.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/TextAsset.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "lua/ClassBuilder.h"
#include "lua/Lua.h"

namespace host {

namespace {

// Scenes belong to the engine and go away when replaced, so scripts get a copy of their facts.
struct SceneFacts {
    std::string name;
    int handle = 0;
    int rootCount = 0;
};

}  // namespace

void RegisterEngineObject(lua::State& s) {
    // The name has a getter and a setter here, so scripts can rename an object; the asset name
    // below has only a getter.
    lua::Class<engine::Object>(s, "Engine.Object")
        .Property(
            "name", [](const engine::Object& o) { return o.name(); },
            [](engine::Object& o, const std::string& name) { o.SetName(name); })
        .Method("GetInstanceID", &engine::Object::GetInstanceID);
}

void RegisterEngineAsset(lua::State& s) {
    lua::Class<engine::Asset>(s, "Engine.Asset").Property("name", [](const engine::Asset& a) {
        return a.name();
    });
}

void RegisterEngineTextAsset(lua::State& s) {
    lua::Class<engine::TextAsset>(s, "Engine.TextAsset")
        .Base<engine::Asset>()
        .Property("text", [](const engine::TextAsset& t) { return t.text(); })
        .Property("bytes", [](const engine::TextAsset& t) {
            // Copies the bytes into a vector of its own, so the result does not depend on the
            // asset's buffer.
            return std::vector<std::byte>(t.bytes().begin(), t.bytes().end());
        });
}

void RegisterEngineTexture2D(lua::State& s) {
    lua::Class<engine::Texture2D>(s, "Engine.Texture2D")
        .Base<engine::Asset>()
        .Property("width", &engine::Texture2D::width)
        .Property("height", &engine::Texture2D::height);
}

void RegisterEngineSprite(lua::State& s) {
    lua::Class<engine::Sprite>(s, "Engine.Sprite")
        .Base<engine::Asset>()
        .Property("texture", [](const engine::Sprite& sp) { return sp.texture(); })
        .Property("pixelsPerUnit", &engine::Sprite::pixelsPerUnit);
}

void RegisterEngineAsyncOperation(lua::State& s) {
    lua::Class<engine::AsyncOperation>(s, "Engine.AsyncOperation")
        .Property("isDone", &engine::AsyncOperation::isDone)
        .Property("progress", &engine::AsyncOperation::progress);
}

void RegisterEngineScene(lua::State& s) {
    // Read-only, since a write would change only the script's copy and not the scene itself.
    lua::ValueClass<SceneFacts>(s, "Engine.Scene")
        .Field("name", &SceneFacts::name, lua::Access::ReadOnly)
        .Field("handle", &SceneFacts::handle, lua::Access::ReadOnly)
        .Field("rootCount", &SceneFacts::rootCount, lua::Access::ReadOnly);
}

void RegisterEngineSceneManager(lua::State& s) {
    lua::Class<engine::SceneManager>(s, "Engine.SceneManager")
        .Static("GetActiveScene",
                [] {
                    // The reference is used only inside this call; what leaves is a snapshot, so a
                    // script must ask again to see a new active scene or root count.
                    engine::Scene& scene = engine::SceneManager::GetActiveScene();
                    // Filled by position: handle and rootCount are both int, so swapping them here
                    // or in the struct would still compile.
                    return SceneFacts{scene.name(), scene.handle(), scene.rootCount()};
                })
        .Static("LoadScene", [](const std::string& name) { engine::SceneLoader::LoadScene(name); });
}

}  // namespace host
