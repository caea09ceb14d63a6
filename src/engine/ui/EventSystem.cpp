/*
 * Drives interface input from one engine hook shared by the enabled event systems. Each input
 * phase takes the waiting input once, then lets the system enabled last process it through the
 * input module on its own object and update the selected object. The class also keeps the
 * selection, telling the old and then the new object of a change, and collects raycast hits in
 * topmost-first order.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputModule.h"

namespace engine {

EventSystem* EventSystem::current() {
    return systems_.empty() ? nullptr : systems_.back();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData eventData(this);
    SetSelectedGameObject(selected, eventData);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    if (selecting_) {
        Log::Warning("EventSystem: SetSelectedGameObject called while selecting; ignored");
        return;
    }
    if (selected_ == Ref<GameObject>(selected)) return;
    // The flag covers both handler calls, so a handler that tries to change the selection is
    // turned away. While the deselect handlers run, the old object still counts as selected; the
    // select handlers already see the new one.
    selecting_ = true;
    ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), eventData);
    selected_ = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, eventData);
    selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const InputModule* module = currentInputModule();
    return module && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
    results.clear();
    // A raycaster may switch others off while it runs; go over a copy.
    std::vector<BaseRaycaster*> raycasters = BaseRaycaster::all();
    for (BaseRaycaster* raycaster : raycasters) {
        if (raycaster->IsActive()) raycaster->Raycast(eventData, results);
    }
    std::stable_sort(results.begin(), results.end(), &RaycastComparer);
}

bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
    BaseRaycaster* ma = a.module.Get();
    BaseRaycaster* mb = b.module.Get();
    // Camera depth and raycaster priorities decide only between two different raycasters. A hit
    // through a camera of depth 2 then beats one of depth 1, whatever their sorting layers.
    if (ma != mb && ma && mb) {
        Camera* ca = ma->eventCamera();
        Camera* cb = mb->eventCamera();
        if (ca && cb && ca != cb && ca->depth != cb->depth) return ca->depth > cb->depth;
        if (ma->sortOrderPriority() != mb->sortOrderPriority())
            return ma->sortOrderPriority() > mb->sortOrderPriority();
        if (ma->renderOrderPriority() != mb->renderOrderPriority())
            return ma->renderOrderPriority() > mb->renderOrderPriority();
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    // From here the smaller value wins: a hit at distance 3 comes before one at distance 5.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

InputModule* EventSystem::currentInputModule() const {
    return GetComponent<InputModule>();
}

void EventSystem::Awake() {
    if (!currentInputModule()) gameObject()->AddComponent<InputModule>();
}

void EventSystem::OnEnable() {
    UIBehaviour::OnEnable();
    systems_.push_back(this);
    // Only the first enabled system adds the hook; one per system would run the input phase
    // several times.
    if (systems_.size() == 1)
        inputHook_ = Engine::Current().InputHooks().Add(kInputHookOrder, &RunInputPhase);
}

void EventSystem::OnDisable() {
    std::erase(systems_, this);
    if (systems_.empty() && Engine::Exists()) Engine::Current().InputHooks().Remove(inputHook_);
    UIBehaviour::OnDisable();
}

void EventSystem::Start() {
    if (GameObject* first = firstSelected_.Get()) SetSelectedGameObject(first);
}

void EventSystem::RunInputPhase() {
    UIInput::TakeEvents();
    if (EventSystem* system = current()) system->Process();
}

void EventSystem::Process() {
    InputModule* module = currentInputModule();
    // The selection is read after the module has run, so an object selected by this phase's input
    // gets its update in the same phase.
    if (module && module->IsActive()) module->Process(*this);
    if (GameObject* selected = selected_.Get()) {
        BaseEventData eventData(this);
        ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, eventData);
    }
}

}  // namespace engine
