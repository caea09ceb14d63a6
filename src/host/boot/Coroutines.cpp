/*
 * Runs tasks on one hidden game object, created at the first Run and kept across scene loads.
 */
#include "host/boot/Coroutines.h"

#include "engine/core/GameObject.h"

namespace host {

engine::Ref<Coroutines::CoreCoroutines> Coroutines::_this;

engine::TaskHandle Coroutines::Run(engine::Task function) {
    return _EnsureHost().StartCoroutine(std::move(function));
}

void Coroutines::StopCoroutine(engine::TaskHandle c) {
    // Stopping does not create a host: without one, nothing is running.
    if (auto* host = _this.Get()) host->StopCoroutine(c);
}

void Coroutines::StopAll() {
    if (auto* host = _this.Get()) host->StopAllCoroutines();
}

Coroutines::CoreCoroutines& Coroutines::_EnsureHost() {
    // Reuses the host while the reference still resolves; otherwise a new one is built and
    // remembered.
    if (auto* host = _this.Get()) return *host;
    auto* object = engine::GameObject::Create("COROUTINES");
    object->SetHideFlags(engine::HideFlags::HideAndDontSave);
    engine::Object::DontDestroyOnLoad(object);
    auto* host = object->AddComponent<CoreCoroutines>();
    _this = host;
    return *host;
}

}  // namespace host
