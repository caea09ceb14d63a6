#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// The component types that templates can name, by type name. A factory adds its component to
// the object being made and applies the template's fields to it. Host components register here
// so that templates from packs can carry them. Main thread only.
class ComponentRegistry {
  public:
    using Factory = std::function<void(GameObject& object, const nlohmann::json& fields)>;

    // Replaces an earlier factory of that name.
    static void Register(std::string typeName, Factory factory);
    // A component T made with AddComponent<T>(), then `apply(component, fields)`.
    template <class T>
    static void Register(std::string typeName,
                         std::function<void(T&, const nlohmann::json&)> apply = {}) {
        Register(std::move(typeName), [apply](GameObject& object, const nlohmann::json& fields) {
            T* component = object.AddComponent<T>();
            if (apply) apply(*component, fields);
        });
    }
    static void Unregister(std::string_view typeName);
    // None when no type of that name is registered.
    static const Factory* Find(std::string_view typeName);
};

}  // namespace engine
