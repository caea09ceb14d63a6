/*
 * Registers the event components by name. EventSystem gets a factory that checks its two optional
 * fields and sets those present, while EventTrigger is registered by type alone.
 */
#include "engine/ui/UiEventComponentTypes.h"

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"

namespace engine {

namespace {

// Fields are read before the component is added, so a bad one adds nothing.
void MakeEventSystem(GameObject& object, const nlohmann::json& fields) {
    auto threshold = OptionalField<int>(fields, "pixelDragThreshold");
    auto navigation = OptionalField<bool>(fields, "sendNavigationEvents");
    // Zero is accepted; -1 throws. The check stands ahead of AddComponent so that a refused
    // threshold leaves no event system behind.
    if (threshold && *threshold < 0) throw FieldError("pixelDragThreshold", "is negative");
    auto* system = object.AddComponent<EventSystem>();
    if (threshold) system->SetPixelDragThreshold(*threshold);
    if (navigation) system->SetSendNavigationEvents(*navigation);
}

}  // namespace

void RegisterUiEventComponentTypes() {
    ComponentRegistry::Register("EventSystem", &MakeEventSystem);
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
}

}  // namespace engine
