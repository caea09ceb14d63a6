/*
 * Binds the component base and the switchable behaviour, including the script side of starting and
 * stopping tasks. Component lookups and messages are forwarded to the object or the engine
 * component, with class arguments and message values converted on the way. Two overloads of
 * StartCoroutine accept a Lua function or a host routine, and both pass their handle through
 * Started, so a script sees one convention for a task that did not start.
 */
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineHandles.h"
#include "host/script/EngineLua.h"
#include "host/script/ScriptMessage.h"
#include "host/script/ScriptTaskExtension.h"

namespace host {

namespace {

// Turns a handle that tests false into an empty optional, so the script receives nil instead of a
// handle object that refers to no task.
std::optional<engine::TaskHandle> Started(engine::TaskHandle handle) {
    return handle ? std::optional(handle) : std::nullopt;
}

}  // namespace

void RegisterEngineComponent(lua::State& s) {
    using engine::Component;
    using engine::Ref;
    // gameObject and transform have getters only. They return a Ref built from the engine's
    // pointer rather than the bare pointer.
    ComponentClass<Component>(s, "Engine.Component", "A part attached to a scene object.")
        .Property(
            "gameObject",
            [](const Component& c) { return Ref<engine::GameObject>(c.gameObject()); },
            "The object it is attached to.")
        .Property(
            "transform", [](const Component& c) { return Ref<engine::Transform>(c.transform()); },
            "The object's transform.")
        .Method("GetComponent",
                [](const Component& c, const lua::Ref& cls) {
                    // The lookup works on the owning object, which is dereferenced here, so the
                    // component must still be attached to one. The same helper serves GameObject's
                    // GetComponent, which keeps both lookups alike.
                    return GetComponentByClass(*c.gameObject(), cls);
                },
                {"A component of the object of that class or derived from it, or nil.",
                 {{"cls", "a class table or its script name"}}})
        .Method("GetComponents",
                [](const Component& c, const lua::Ref& cls) {
                    return GetComponentsByClass(*c.gameObject(), cls);
                },
                {"Every such component of the object.", {"cls"}})
        .Method("SendMessage",
                [](const Component& c, std::string_view name) { c.SendMessage(name); },
                {"Calls the named method on every component of the object.", {"methodName"}})
        .Method("SendMessage",
                [](const Component& c, std::string_view name, const lua::Ref& value) {
                    // This overload is chosen by its extra argument; the Lua value is wrapped as a
                    // ScriptMessageValue before the engine passes it to the receivers.
                    c.SendMessage(name, ScriptMessageValue(value));
                },
                {"The same, passing a value.", {"methodName", "value"}});
}

// StartCoroutine takes a Lua function (run as a script task) or a host routine; it returns the
// task's handle, or nil when the object is inactive and nothing started.
void RegisterEngineBehaviour(lua::State& s) {
    using engine::Behaviour;
    ComponentClass<Behaviour>(s, "Engine.Behaviour",
                              "A component that can be switched on and off and run script tasks.")
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled,
                  "Whether it is switched on.")
        .Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled,
                  "Whether it is on and its object active.")
        .Method("StartCoroutine",
                [](Behaviour& b, const lua::Function& function) {
                    // Rejects an empty function before any task is made, so the mistake surfaces
                    // at the call and not later inside the task.
                    if (function.Empty())
                        throw lua::Error("a function or an Engine.Routine is needed, got nil");
                    // A Lua function is started through ScriptTaskExtension, while the overload
                    // below uses the behaviour's own StartCoroutine.
                    return Started(ScriptTaskExtension::StartCoroutine(b, function));
                },
                {"Runs a function as a task of this component; its handle, or nil when inactive.",
                 {{"routine", "a function"}}})
        .Method("StartCoroutine",
                [](Behaviour& b, std::shared_ptr<engine::Task> routine) {
                    // RunRoutine wraps the routine in a task that the behaviour then starts, so
                    // the task belongs to this component and StopAllCoroutines reaches it too.
                    return Started(b.StartCoroutine(ScriptTaskExtension::RunRoutine(routine)));
                },
                {"Runs a host routine as a task of this component.", {"routine"}})
        .Method("StopCoroutine",
                [](Behaviour& b, std::optional<engine::TaskHandle> handle) {
                    // A nil handle does nothing. A script can therefore store the result of
                    // StartCoroutine and pass it here later, even if the start returned nil.
                    if (handle) b.StopCoroutine(*handle);
                },
                {"Stops a task that StartCoroutine started.", {"handle"}})
        .Method("StopAllCoroutines", &Behaviour::StopAllCoroutines,
                "Stops every task of this component.");
}

}  // namespace host
