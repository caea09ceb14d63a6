/*
 * Registers the engine's base object class for Lua, together with the static calls that destroy,
 * preserve and instantiate objects. Instantiate has four overloads: those taking an asset end in
 * InstantiateTemplate, those taking a scene object in InstantiateLive. The forms without a parent
 * pass null, which makes the result a root of the active scene. An original that cannot be used
 * raises a lua::Error instead of yielding nil.
 */
#include <memory>

#include "engine/asset/Asset.h"
#include "engine/asset/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"
#include "lua/Error.h"

namespace host {

namespace {

// Templates are what scripts load to make objects from ("GameObject" loads of XRes).
engine::GameObject* InstantiateTemplate(const std::shared_ptr<engine::Asset>& original,
                                        engine::Transform* parent) {
    // The cast gives null both for an empty pointer and for an asset of another type, so the
    // single test below covers both.
    auto tree = std::dynamic_pointer_cast<engine::Template>(original);
    if (!tree)
        throw lua::Error("only a template (an asset loaded as \"GameObject\") can be instantiated");
    return tree->Instantiate(parent);
}

// The null check has to come first, since the original is dereferenced for the copy. A null parent
// is allowed and is passed on.
engine::GameObject* InstantiateLive(engine::GameObject* original, engine::Transform* parent) {
    if (!original) throw lua::Error("nothing to instantiate");
    return engine::GameObject::Instantiate(*original, parent);
}

}  // namespace

void RegisterEngineObject(lua::State& s) {
    using engine::Object;
    // The Instantiate overloads differ in argument type and count, so another one needs a
    // signature unlike these four.
    lua::Class<Object>(s, "Engine.Object", "The base of everything the engine owns.")
        .Property("name", &Object::name, &Object::SetName, "Its name.")
        .Method("GetInstanceID", &Object::GetInstanceID, "A number unique to it while it lives.")
        .Static("Destroy", &Object::Destroy, {"Destroys it at the end of the frame.", {"obj"}})
        .Static("DontDestroyOnLoad", &Object::DontDestroyOnLoad,
                {"Keeps an object across scene loads.", {"target"}})
        .Static(
            "Instantiate",
            [](std::shared_ptr<engine::Asset> original) {
                return InstantiateTemplate(original, nullptr);
            },
            {"Makes the objects of a template as a root of the active scene and returns its root.",
             {{"original", "a template"}}})
        .Static("Instantiate", &InstantiateTemplate,
                {"Makes the objects of a template under a parent (nil: as a root) and returns its "
                 "root.",
                 {{"original", "a template"}, "parent"}})
        .Static("Instantiate",
                [](engine::GameObject* original) { return InstantiateLive(original, nullptr); },
                {"Copies a scene object and its children as a root of the active scene and returns "
                 "the copy.",
                 {{"original", "a scene object"}}})
        .Static("Instantiate", &InstantiateLive,
                {"Copies a scene object and its children under a parent (nil: as a root), "
                 "keeping local placement, and returns the copy.",
                 {{"original", "a scene object"}, "parent"}});
}

}  // namespace host
