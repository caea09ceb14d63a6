/*
 * Exposes scene objects to scripts: creation, activation, layers, component access, messages and
 * lookup by name. Component access goes through the same class helpers that the component binding
 * uses, bound directly here because their first argument is already the object. Objects made or
 * found are returned as Ref.
 */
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
    // Derives from Engine.Object and uses the general class builder, since a scene object is not
    // itself a component.
    lua::Class<GameObject>(s, "Engine.GameObject", "An object of the scene.")
        .Base<engine::Object>()
        .Factory(
            [](std::optional<std::string> name) {
                // Only a missing name gets the default. An empty string counts as given and is
                // passed to Create unchanged.
                return Ref<GameObject>(GameObject::Create(name.value_or("New Game Object")));
            },
            {"A new object in the active scene.", {{"name", "\"New Game Object\" when left out"}}})
        .Property("activeSelf", &GameObject::activeSelf, "Whether it is active itself.")
        .Property("activeInHierarchy", &GameObject::activeInHierarchy,
                  "Whether it and its parents are active.")
        .Method("SetActive", &GameObject::SetActive, {"Activates or deactivates it.", {"value"}})
        .Property("layer", &GameObject::layer, &GameObject::SetLayer, "Its layer number.")
        .Property(
            "transform", [](const GameObject& o) { return Ref<engine::Transform>(o.transform()); },
            "Its transform.")
        .Method("AddComponent", &AddComponentByClass,
                {"Adds a component of the class.", {{"cls", "a class table or its script name"}}})
        .Method("GetComponent", &GetComponentByClass,
                {"A component of that class or derived from it, or nil.", {"cls"}})
        .Method("GetComponents", &GetComponentsByClass, {"Every such component.", {"cls"}})
        .Method("SendMessage",
                [](const GameObject& o, std::string_view name) { o.SendMessage(name); },
                {"Calls the named method on every component.", {"methodName"}})
        .Method("SendMessage",
                [](const GameObject& o, std::string_view name, const lua::Ref& value) {
                    // Wraps the Lua value in a ScriptMessageValue, just as the component's
                    // SendMessage does, so receivers see the same form whichever side sent it.
                    o.SendMessage(name, ScriptMessageValue(value));
                },
                {"The same, passing a value.", {"methodName", "value"}})
        .Static("Find",
                [](std::string_view nameOrPath) {
                    // Find is static because it starts from no object. Its result is wrapped in
                    // Ref, and a search without a match reaches the script as nil.
                    return Ref<GameObject>(GameObject::Find(nameOrPath));
                },
                {"An active object by name or path, or nil.", {"nameOrPath"}});
}

}  // namespace host
