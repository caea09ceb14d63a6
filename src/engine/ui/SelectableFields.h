#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/NodeReferences.h"
#include "engine/ui/Selectable.h"

namespace engine {

// What every selectable's template type reads: interactable, transition, the tint colours, the
// swap sprites and the target graphic (a node reference). Read checks every field before the
// component is added, so a wrong one adds nothing; Apply sets them on the made component.
struct SelectableFields {
    std::optional<bool> interactable;
    std::optional<Selectable::Transition> transition;
    ColorBlock colors;
    SpriteState sprites;

    static SelectableFields Read(const nlohmann::json& fields,
                                 const ComponentRegistry::References& references);
    void Apply(Selectable& selectable, const nlohmann::json& fields, NodeReferences& nodes) const;
};

// The swap sprites' asset reference fields, for registering a selectable's type.
const std::vector<ComponentRegistry::ReferenceField>& SelectableReferenceFields();

}  // namespace engine
