#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// An on/off selectable: a click or submit flips it; its graphic (a check mark) shows while on.
// In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    class ToggleEvent : public UIEvent<bool> {};

    bool isOn() const { return isOn_; }
    // Reports a change through onValueChanged.
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleTransition toggleTransition() const { return toggleTransition_; }
    void SetToggleTransition(ToggleTransition transition) { toggleTransition_ = transition; }
    ToggleGroup* group() const { return group_.Get(); }
    // Leaves the old group and joins the new one (none: no group).
    void SetGroup(ToggleGroup* group);
    ToggleEvent& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ToggleGroup;

    void Set(bool on, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);

    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    ToggleEvent onValueChanged_;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
    bool isOn_ = false;
};

}  // namespace engine
