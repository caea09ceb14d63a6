/*
 * Keeps the list of registered toggles and works to leave at most one of them on. A toggle turning
 * on calls NotifyToggleOn, which switches the rest off through their own setters, and those ask
 * the group in turn whether one is still on. EnsureValidState repairs the list when the group
 * starts or is enabled.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A toggle switched off here may change the list through its listeners.
    std::vector<Toggle*> others = toggles_;
    for (Toggle* other : others) {
        if (other == toggle) continue;
        if (sendCallback)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::ranges::any_of(toggles_, [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    std::ranges::copy_if(toggles_, std::back_inserter(on),
                         [](const Toggle* t) { return t->isOn(); });
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto it = std::ranges::find_if(toggles_, [](const Toggle* t) { return t->isOn(); });
    return it == toggles_.end() ? nullptr : *it;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allow = allowSwitchOff_;
    // Without this, the last toggle turned off in an active group would find none on and switch
    // itself back on in Toggle::Set.
    allowSwitchOff_ = true;
    std::vector<Toggle*> all = toggles_;
    for (Toggle* toggle : all)
        toggle->Set(false, sendCallback);
    allowSwitchOff_ = allow;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::ranges::find(toggles_, toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(toggles_, toggle);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

void ToggleGroup::OnDestroy() {
    toggles_.clear();
}

// The earliest registered lit toggle wins: with A off, B on and C on, C is switched off.
void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
    Toggle* first = GetFirstActiveToggle();
    for (Toggle* toggle : ActiveToggles()) {
        if (toggle != first) toggle->SetIsOn(false);
    }
}

}  // namespace engine
