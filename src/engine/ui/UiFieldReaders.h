#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/asset/DocumentFields.h"
#include "engine/asset/NodeReferences.h"
#include "engine/core/Ref.h"

// What the interface's template factories share. Every field is read before the component is
// added, so a wrong one adds nothing; an absent one keeps the component's default.
namespace engine::ui_fields {

template <class T, class C, class Setter>
void Set(const std::optional<T>& value, C& component, Setter setter) {
    if (value) (component.*setter)(*value);
}

// An enum field written as its number, 0 to count - 1.
template <class E>
std::optional<E> EnumField(const nlohmann::json& fields, std::string_view key, int count) {
    std::optional<int> value = OptionalField<int>(fields, key);
    if (!value) return std::nullopt;
    if (*value < 0 || *value >= count)
        throw FieldError(key, "is not one of 0 to " + std::to_string(count - 1));
    return static_cast<E>(*value);
}

// A node reference assigned to the component through `setter` once the tree is made.
template <class T, class C, class Setter>
void Link(NodeReferences& nodes, const nlohmann::json& fields, std::string_view key, C& component,
          Setter setter) {
    Ref<C> owner = &component;
    nodes.Component<T>(fields, key, [owner, setter](T* target) {
        if (C* c = owner.Get()) (c->*setter)(target);
    });
}

}  // namespace engine::ui_fields
