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

std::optional<engine::TaskHandle> Started(engine::TaskHandle handle) {
    return handle ? std::optional(handle) : std::nullopt;
}

}  // namespace

void RegisterEngineComponent(lua::State& s) {
    using engine::Component;
    using engine::Ref;
    ComponentClass<Component>(s, "Engine.Component")
        .Property("gameObject",
                  [](const Component& c) { return Ref<engine::GameObject>(c.gameObject()); })
        .Property("transform",
                  [](const Component& c) { return Ref<engine::Transform>(c.transform()); })
        .Method("GetComponent",
                [](const Component& c, const lua::Ref& cls) {
                    return GetComponentByClass(*c.gameObject(), cls);
                })
        .Method("GetComponents",
                [](const Component& c, const lua::Ref& cls) {
                    return GetComponentsByClass(*c.gameObject(), cls);
                })
        .Method("SendMessage",
                [](const Component& c, std::string_view name) { c.SendMessage(name); })
        .Method("SendMessage",
                [](const Component& c, std::string_view name, const lua::Ref& value) {
                    c.SendMessage(name, ScriptMessageValue(value));
                });
}

// StartCoroutine takes a Lua function (run as a script task) or a host routine; it returns the
// task's handle, or nil when the object is inactive and nothing started.
void RegisterEngineBehaviour(lua::State& s) {
    using engine::Behaviour;
    ComponentClass<Behaviour>(s, "Engine.Behaviour")
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
        .Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled)
        .Method("StartCoroutine",
                [](Behaviour& b, const lua::Function& function) {
                    if (function.Empty())
                        throw lua::Error("a function or an Engine.Routine is needed, got nil");
                    return Started(ScriptTaskExtension::StartCoroutine(b, function));
                })
        .Method("StartCoroutine",
                [](Behaviour& b, std::shared_ptr<engine::Task> routine) {
                    return Started(b.StartCoroutine(ScriptTaskExtension::RunRoutine(routine)));
                })
        .Method("StopCoroutine",
                [](Behaviour& b, std::optional<engine::TaskHandle> handle) {
                    if (handle) b.StopCoroutine(*handle);
                })
        .Method("StopAllCoroutines", &Behaviour::StopAllCoroutines);
}

}  // namespace host
