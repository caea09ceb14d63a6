#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/asset/NodeReferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiScrollComponentTypes.h"

namespace engine {

namespace {

// Every field is read before the component is added, so a wrong one adds nothing; an absent
// one keeps the component's default.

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

void MakeScrollRect(GameObject& object, const nlohmann::json& fields,
                    const ComponentRegistry::References&, NodeReferences& nodes) {
    auto horizontal = OptionalField<bool>(fields, "horizontal");
    auto vertical = OptionalField<bool>(fields, "vertical");
    auto movementType = EnumField<ScrollRect::MovementType>(fields, "movementType", 3);
    auto elasticity = OptionalField<float>(fields, "elasticity");
    auto inertia = OptionalField<bool>(fields, "inertia");
    auto decelerationRate = OptionalField<float>(fields, "decelerationRate");
    auto scrollSensitivity = OptionalField<float>(fields, "scrollSensitivity");

    auto* scroll = object.AddComponent<ScrollRect>();
    Set(horizontal, *scroll, &ScrollRect::SetHorizontal);
    Set(vertical, *scroll, &ScrollRect::SetVertical);
    Set(movementType, *scroll, &ScrollRect::SetMovementType);
    Set(elasticity, *scroll, &ScrollRect::SetElasticity);
    Set(inertia, *scroll, &ScrollRect::SetInertia);
    Set(decelerationRate, *scroll, &ScrollRect::SetDecelerationRate);
    Set(scrollSensitivity, *scroll, &ScrollRect::SetScrollSensitivity);
    Link<RectTransform>(nodes, fields, "content", *scroll, &ScrollRect::SetContent);
    Link<RectTransform>(nodes, fields, "viewport", *scroll, &ScrollRect::SetViewport);
}

}  // namespace

void RegisterUiScrollComponentTypes() {
    ComponentRegistry::Register("ScrollRect", {}, &MakeScrollRect);
}

}  // namespace engine
