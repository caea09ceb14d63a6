/*
 * Exposes the event system to scripts: the current instance, the selection, input settings and
 * pointer queries. Object properties wrap the engine's pointers in Ref, and setters take plain
 * object pointers. The wrappers otherwise only fill in a default pointer or turn an output
 * parameter into a returned list.
 */
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/UIInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineEventSystem(lua::State& s) {
    using engine::EventSystem;
    using engine::GameObject;
    using engine::Ref;
    // The selected object has no property setter; a script changes it through
    // SetSelectedGameObject, which also deselects the old one. The first selected object is a
    // separate, writable setting, and alreadySelecting lets a script see that a selection change
    // is still under way.
    ComponentClass<EventSystem, engine::UIBehaviour>(
        s, "Engine.EventSystem", "Sends pointer and keyboard input to interface objects.")
        .StaticProperty(
            "current", [] { return Ref<EventSystem>(EventSystem::current()); },
            "The event system enabled last that is still enabled, or nil.")
        .Property(
            "currentSelectedGameObject",
            [](const EventSystem& e) { return Ref<GameObject>(e.currentSelectedGameObject()); },
            "The object that gets the keyboard.")
        .Property(
            "firstSelectedGameObject",
            [](const EventSystem& e) { return Ref<GameObject>(e.firstSelectedGameObject()); },
            [](EventSystem& e, GameObject* o) { e.SetFirstSelectedGameObject(o); },
            "Selected when the event system starts.")
        .Property("alreadySelecting", &EventSystem::alreadySelecting,
                  "Whether a selection change is being sent.")
        .Property("pixelDragThreshold", &EventSystem::pixelDragThreshold,
                  &EventSystem::SetPixelDragThreshold,
                  "Pixels a pressed pointer moves before a drag begins (default 10).")
        .Property("sendNavigationEvents", &EventSystem::sendNavigationEvents,
                  &EventSystem::SetSendNavigationEvents,
                  "Whether Return, Escape and the arrows reach the selected object.")
        .Method("SetSelectedGameObject",
                [](EventSystem& e, GameObject* o) { e.SetSelectedGameObject(o); },
                {"Deselects the selected object and selects this one (nil: none).", {"selected"}})
        .Method("IsPointerOverGameObject",
                [](const EventSystem& e, std::optional<int> id) {
                    // A missing id means the mouse, whose id is -1. A given id is used as it is,
                    // so 0 asks about pointer 0 and is not taken as missing.
                    return e.IsPointerOverGameObject(id.value_or(engine::UIInput::kMousePointerId));
                },
                {"Whether the pointer is over an interface object.",
                 {{"pointerId", "-1, the mouse, when left out"}}})
        .Method("RaycastAll",
                [](const EventSystem& e, const engine::PointerEventData& data) {
                    // The engine method writes its hits into a vector supplied by the caller. A
                    // new one per call keeps results of separate queries apart, and returning it
                    // hands the script a list of its own.
                    std::vector<engine::RaycastResult> hits;
                    e.RaycastAll(data, hits);
                    return hits;
                },
                {"Every hit at the data's position, topmost first.", {"eventData"}});
}

}  // namespace host
