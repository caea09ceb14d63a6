/*
 * Connects a component to its game object and to the running Engine, whose scheduler does the task
 * and Invoke work with this component passed as owner. Whether it is active is worked out in one
 * place, RefreshEnabledState, from the enabled flag, the destroy flag and the object's state.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    // Without an object yet, the base class supplies the name.
    return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

void Component::SetEnabledFlag(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    bool now = enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
    // Callbacks follow real changes only: switching a behaviour on under an inactive object calls
    // nothing.
    if (now == activeAndEnabled_) return;
    // Stored before the callbacks run, so code inside OnEnable or OnDisable already sees the new
    // state.
    activeAndEnabled_ = now;
    Engine::Current().world().SyncReady(this);
    if (now) {
        // Once started_ is set, enabling the component again queues no further Start.
        if (!started_) Engine::Current().world().QueueStart(this);
        RunGuarded("OnEnable", this, [this] { OnEnable(); });
    } else {
        RunGuarded("OnDisable", this, [this] { OnDisable(); });
    }
}

TaskHandle Component::StartCoroutine(Task task) {
    // The enabled flag is not checked, so a disabled behaviour on an active object can still start
    // a task. The component must already belong to an object.
    if (destroying_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '{0}' is inactive",
                     name());
        return {};
    }
    return Engine::Current().tasks().Start(std::move(task), this);
}

void Component::StopCoroutine(TaskHandle handle) {
    Engine::Current().tasks().Stop(handle, this);
}

void Component::StopAllCoroutines() {
    Engine::Current().tasks().StopAll(this);
}

bool Component::IsRunning(TaskHandle handle) {
    return Engine::Current().tasks().IsRunning(handle);
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    Engine::Current().tasks().Invoke(this, std::move(fn), seconds);
}

void Component::CancelInvoke() {
    Engine::Current().tasks().CancelInvokes(this);
}

void Component::SendMessage(std::string_view name, const std::any& value) const {
    gameObject_->SendMessage(name, value);
}

}  // namespace engine
