#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class EventSystem;

// What every interface event hands its handlers: the event system that sent it, and whether a
// handler has taken it (Use) so later ones may leave it alone.
struct BaseEventData {
    BaseEventData() = default;
    explicit BaseEventData(EventSystem* system);
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;

    // A copy of the whole record (its own class), for listeners that keep it.
    virtual std::shared_ptr<BaseEventData> Clone() const;

    void Use() { used = true; }
    void Reset() { used = false; }
    // The event system's selected object now; none without an event system.
    GameObject* selectedObject() const;

    Ref<EventSystem> eventSystem;
    bool used = false;
};

}  // namespace engine
