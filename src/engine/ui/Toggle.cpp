/*
 * Clicks and submits flip the state through SetIsOn, and both public setters end in Set, which
 * stores the new value, lets an active group switch the other toggles off or refuse the change,
 * then updates the graphic and reports the result. Group membership follows activity: enabling
 * registers the toggle and disabling removes it, while group_ keeps the reference in between.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {
constexpr float kFadeSeconds = 0.1f;
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    if (!group || !IsActive()) return;
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetGroup(group_.Get());
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool sendCallback) {
    if (isOn_ == on) return;
    // Stored before the group is told, so AnyTogglesOn already sees this toggle as on while the
    // others are being switched off.
    isOn_ = on;
    ToggleGroup* group = group_.Get();
    if (group && group->IsActive() && IsActive()) {
        // A group that may not be all off keeps this one on.
        if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
            isOn_ = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    // Not reached by a refused change: a click on the only lit toggle asks for false, ends with
    // true, and listeners hear nothing.
    if (sendCallback && isOn_ == on) onValueChanged_.Invoke(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* graphic = graphic_.Get();
    if (!graphic) return;
    graphic->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : kFadeSeconds, true);
}

}  // namespace engine
