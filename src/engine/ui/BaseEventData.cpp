/*
 * Links an event record to its event system; the selection is looked up on each call, so a clone
 * reports the current one too.
 */
#include "engine/ui/BaseEventData.h"

#include "engine/ui/EventSystem.h"

namespace engine {

BaseEventData::BaseEventData(EventSystem* system) : eventSystem(system) {}

std::shared_ptr<BaseEventData> BaseEventData::Clone() const {
    return std::make_shared<BaseEventData>(*this);
}

GameObject* BaseEventData::selectedObject() const {
    EventSystem* system = eventSystem.Get();
    return system ? system->currentSelectedGameObject() : nullptr;
}

}  // namespace engine
