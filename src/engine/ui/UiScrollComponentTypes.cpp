/*
 * Builds ScrollRect and Scrollbar components from document fields. Each maker works in three
 * stages: it reads plain values into optionals, adds the component and sets the values that were
 * present, then links the fields that name other nodes. The links go through the NodeReferences
 * passed in, not through the optionals. Scrollbar also carries the fields common to selectable
 * components, which SelectableFields reads and applies for it. The register function ties both
 * makers, their copiers and their lookups to the engine.
 */
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/asset/NodeReferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SelectableFields.h"
#include "engine/ui/UiComponentCopiers.h"
#include "engine/ui/UiComponentTypes.h"
#include "engine/ui/UiFieldReaders.h"

namespace engine {

namespace {

using ui_fields::EnumField;
using ui_fields::Link;
using ui_fields::Set;

void MakeScrollRect(GameObject& object, const nlohmann::json& fields,
                    const ComponentRegistry::References&, NodeReferences& nodes) {
    using Visibility = ScrollRect::ScrollbarVisibility;
    auto horizontal = OptionalField<bool>(fields, "horizontal");
    auto vertical = OptionalField<bool>(fields, "vertical");
    auto movementType = EnumField<ScrollRect::MovementType>(fields, "movementType", 3);
    auto elasticity = OptionalField<float>(fields, "elasticity");
    auto inertia = OptionalField<bool>(fields, "inertia");
    auto decelerationRate = OptionalField<float>(fields, "decelerationRate");
    auto scrollSensitivity = OptionalField<float>(fields, "scrollSensitivity");
    auto hVisibility = EnumField<Visibility>(fields, "horizontalScrollbarVisibility", 3);
    auto vVisibility = EnumField<Visibility>(fields, "verticalScrollbarVisibility", 3);
    auto hSpacing = OptionalField<float>(fields, "horizontalScrollbarSpacing");
    auto vSpacing = OptionalField<float>(fields, "verticalScrollbarSpacing");

    // Nothing has been added up to here, so a FieldError from the reads above leaves the object as
    // it was.
    auto* scroll = object.AddComponent<ScrollRect>();
    Set(horizontal, *scroll, &ScrollRect::SetHorizontal);
    Set(vertical, *scroll, &ScrollRect::SetVertical);
    Set(movementType, *scroll, &ScrollRect::SetMovementType);
    Set(elasticity, *scroll, &ScrollRect::SetElasticity);
    Set(inertia, *scroll, &ScrollRect::SetInertia);
    Set(decelerationRate, *scroll, &ScrollRect::SetDecelerationRate);
    Set(scrollSensitivity, *scroll, &ScrollRect::SetScrollSensitivity);
    Set(hVisibility, *scroll, &ScrollRect::SetHorizontalScrollbarVisibility);
    Set(vVisibility, *scroll, &ScrollRect::SetVerticalScrollbarVisibility);
    Set(hSpacing, *scroll, &ScrollRect::SetHorizontalScrollbarSpacing);
    Set(vSpacing, *scroll, &ScrollRect::SetVerticalScrollbarSpacing);
    // Links need the live component, so they follow AddComponent: each passes `nodes` the key
    // together with the component and the setter, instead of a value read earlier.
    Link<RectTransform>(nodes, fields, "content", *scroll, &ScrollRect::SetContent);
    Link<RectTransform>(nodes, fields, "viewport", *scroll, &ScrollRect::SetViewport);
    Link<Scrollbar>(nodes, fields, "horizontalScrollbar", *scroll,
                    &ScrollRect::SetHorizontalScrollbar);
    Link<Scrollbar>(nodes, fields, "verticalScrollbar", *scroll, &ScrollRect::SetVerticalScrollbar);
}

void MakeScrollbar(GameObject& object, const nlohmann::json& fields,
                   const ComponentRegistry::References& references, NodeReferences& nodes) {
    // Read ahead of AddComponent like the bar's own fields, so a bad selectable field also stops
    // the bar from being added.
    SelectableFields base = SelectableFields::Read(fields, references);
    auto direction = EnumField<Scrollbar::Direction>(fields, "direction", 4);
    auto value = OptionalField<float>(fields, "value");
    auto size = OptionalField<float>(fields, "size");
    auto steps = OptionalField<int>(fields, "numberOfSteps");
    // 0 is accepted; -1 throws.
    if (steps && *steps < 0) throw FieldError("numberOfSteps", "is below 0");

    auto* bar = object.AddComponent<Scrollbar>();
    // Takes `fields` and `nodes` again because the shared part has node links of its own to make
    // once the bar exists.
    base.Apply(*bar, fields, nodes);
    Set(direction, *bar, &Scrollbar::SetDirection);
    Set(size, *bar, &Scrollbar::SetSize);
    Set(steps, *bar, &Scrollbar::SetNumberOfSteps);
    // The size and step count from the document are already in place when the value is set.
    Set(value, *bar, &Scrollbar::SetValueWithoutNotify);
    Link<RectTransform>(nodes, fields, "handleRect", *bar, &Scrollbar::SetHandleRect);
}

}  // namespace

void RegisterUiScrollComponentTypes() {
    // Copiers are registered here too, so one call covers both building these components and
    // copying them.
    RegisterUiScrollCopiers();
    // The empty list declares no asset reference fields, which is why MakeScrollRect leaves its
    // References parameter unnamed. Scrollbar declares the selectable ones, and
    // SelectableFields::Read receives them.
    ComponentRegistry::Register("ScrollRect", {}, &MakeScrollRect);
    ComponentRegistry::Register("Scrollbar", SelectableReferenceFields(), &MakeScrollbar);
    ComponentRegistry::RegisterLookup<ScrollRect>("ScrollRect");
    ComponentRegistry::RegisterLookup<Scrollbar>("Scrollbar");
}

}  // namespace engine
