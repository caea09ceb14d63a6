#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// Routing of events to handler components. A handler counts while its component is active and
// enabled. An exception from a handler is logged and the next handler still runs.
namespace ExecuteEvents {

inline GameObject* ParentOf(const GameObject* object) {
    Transform* parent = object->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// Whether the object has a handler of kind H that counts.
template <class H>
bool CanHandle(const GameObject* target) {
    if (!target || !target->activeInHierarchy()) return false;
    for (H* handler : target->GetComponents<H>()) {
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component && component->isActiveAndEnabled()) return true;
    }
    return false;
}

// The nearest object, from `start` up through its ancestors, with a handler of kind H.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = ParentOf(o)) {
        if (CanHandle<H>(o)) return o;
    }
    return nullptr;
}

// Calls every handler of kind H on the object, in component order. True when one ran.
template <class H>
bool Execute(GameObject* target, typename H::Data& eventData) {
    if (!target || !target->activeInHierarchy()) return false;
    bool handled = false;
    for (H* handler : target->GetComponents<H>()) {
        auto* component = dynamic_cast<Component*>(handler);
        // An earlier handler may have switched this one off.
        if (!component || !component->isActiveAndEnabled()) continue;
        RunGuarded("event handler", component, [&] { H::Call(*handler, eventData); });
        handled = true;
    }
    return handled;
}

// Sends the event to the nearest handler of kind H from `start` upward; the object that took
// it, or none.
template <class H>
GameObject* ExecuteHierarchy(GameObject* start, typename H::Data& eventData) {
    GameObject* target = GetEventHandler<H>(start);
    return Execute<H>(target, eventData) ? target : nullptr;
}

}  // namespace ExecuteEvents

}  // namespace engine
