#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIBehaviour.h"
#include "host/script/EngineHandles.h"
#include "lua/ClassBuilder.h"
#include "lua/Ref.h"

namespace host {

// What `GameObject:AddComponent(cls)` and `GetComponent(cls)` do for one component type.
struct ComponentType {
    engine::Component* (*add)(engine::GameObject& object);  // nullptr: scripts cannot add it
    engine::Component* (*get)(const engine::GameObject& object);
    std::vector<engine::Component*> (*getAll)(const engine::GameObject& object);
};

namespace detail {

template <class T>
engine::Component* AddComponentOf(engine::GameObject& object) {
    // A transform subtype takes the place of the object's transform; one already there stays.
    if constexpr (std::is_base_of_v<engine::Transform, T>) {
        if (T* existing = dynamic_cast<T*>(object.transform())) return existing;
    }
    return object.AddComponent<T>();
}

template <class T>
engine::Component* GetComponentOf(const engine::GameObject& object) {
    return object.GetComponent<T>();
}

template <class T>
std::vector<engine::Component*> GetComponentsOf(const engine::GameObject& object) {
    std::vector<T*> found = object.GetComponents<T>();
    return {found.begin(), found.end()};
}

// A plain transform comes with its object; bases and abstract types cannot be made.
template <class T>
constexpr bool kScriptAddable = std::is_default_constructible_v<T> && !std::is_abstract_v<T> &&
                                !std::is_same_v<engine::Transform, T>;

template <class T>
constexpr ComponentType MakeComponentType() {
    if constexpr (kScriptAddable<T>)
        return {&AddComponentOf<T>, &GetComponentOf<T>, &GetComponentsOf<T>};
    else
        return {nullptr, &GetComponentOf<T>, &GetComponentsOf<T>};
}

template <class T>
inline constexpr ComponentType kComponentType = MakeComponentType<T>();

// The base class that a component type is registered with by default.
template <class T>
auto DefaultBase() {
    if constexpr (std::is_same_v<T, engine::Component>)
        return static_cast<engine::Object*>(nullptr);
    else if constexpr (std::is_base_of_v<engine::UIBehaviour, T> &&
                       !std::is_same_v<T, engine::UIBehaviour>)
        return static_cast<engine::UIBehaviour*>(nullptr);
    else if constexpr (std::is_same_v<T, engine::Behaviour> ||
                       !std::is_base_of_v<engine::Behaviour, T>)
        return static_cast<engine::Component*>(nullptr);
    else
        return static_cast<engine::Behaviour*>(nullptr);
}

void RecordComponentType(lua::State& state, std::string_view scriptName, const ComponentType& type);

}  // namespace detail

template <class T>
using DefaultComponentBase = std::remove_pointer_t<decltype(detail::DefaultBase<T>())>;

// Registers a component class under its script name with its base (Engine.Behaviour for
// behaviours, Engine.Component for other components unless given) and makes it known to
// AddComponent/GetComponent, so exporting a component is one line:
//
//   host::ComponentClass<host::Coroutines::CoreCoroutines>(s, "Coroutines.CoreCoroutines");
//
// Add members to the builder it returns as with lua::Class.
template <class T, class Base = DefaultComponentBase<T>>
lua::ClassBuilder<T> ComponentClass(lua::State& state, std::string_view scriptName,
                                    std::string_view summary = {}) {
    static_assert(std::is_base_of_v<engine::Component, T>, "ComponentClass needs a component");
    lua::ClassBuilder<T> builder(state, scriptName, summary);
    builder.template Base<Base>();
    detail::RecordComponentType(state, scriptName, detail::kComponentType<T>);
    return builder;
}

// The component type a script names by its class table (`Engine.Animator`) or its script name
// ("Engine.Animator"); throws lua::Error for anything else.
const ComponentType& FindComponentType(const lua::Ref& classOrName);

// GameObject:AddComponent(cls), GetComponent(cls) and GetComponents(cls) for scripts.
engine::Ref<engine::Component> AddComponentByClass(engine::GameObject& object,
                                                   const lua::Ref& classOrName);
engine::Ref<engine::Component> GetComponentByClass(const engine::GameObject& object,
                                                   const lua::Ref& classOrName);
std::vector<engine::Ref<engine::Component>> GetComponentsByClass(const engine::GameObject& object,
                                                                 const lua::Ref& classOrName);

}  // namespace host
