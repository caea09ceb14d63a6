#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "host/script/ScriptMessage.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineGameObject(lua::State& s) {
    using engine::GameObject;
    using engine::Ref;
    lua::Class<GameObject>(s, "Engine.GameObject")
        .Base<engine::Object>()
        .Factory([](std::optional<std::string> name) {
            return Ref<GameObject>(GameObject::Create(name.value_or("New Game Object")));
        })
        .Property("activeSelf", &GameObject::activeSelf)
        .Property("activeInHierarchy", &GameObject::activeInHierarchy)
        .Method("SetActive", &GameObject::SetActive)
        .Property("layer", &GameObject::layer, &GameObject::SetLayer)
        .Property("transform",
                  [](const GameObject& o) { return Ref<engine::Transform>(o.transform()); })
        .Method("AddComponent", &AddComponentByClass)
        .Method("GetComponent", &GetComponentByClass)
        .Method("GetComponents", &GetComponentsByClass)
        .Method("SendMessage",
                [](const GameObject& o, std::string_view name) { o.SendMessage(name); })
        .Method("SendMessage",
                [](const GameObject& o, std::string_view name, const lua::Ref& value) {
                    o.SendMessage(name, ScriptMessageValue(value));
                })
        .Static("Find", [](std::string_view nameOrPath) {
            return Ref<GameObject>(GameObject::Find(nameOrPath));
        });
}

}  // namespace host
