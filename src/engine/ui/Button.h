#pragma once

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A selectable that reports clicks: a left click that the event system routes here (press and
// release on this object, no drag past the threshold) or a submit while selected.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    class ButtonClickedEvent : public UIEvent<> {};

    ButtonClickedEvent& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

  private:
    // Clicks only count while the button is live and interactable.
    void Press();

    ButtonClickedEvent onClick_;
};

}  // namespace engine
