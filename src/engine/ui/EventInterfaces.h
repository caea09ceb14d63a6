#pragma once

#include "engine/ui/AxisEventData.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The handler kinds of the event system. A component implements the ones it takes; the event
// system calls them on the main thread, only while the component is active and enabled, and
// ExecuteEvents finds them by `Data` and `Call`.

// Called when the pointer came inside the object (or a child).
class IPointerEnterHandler {
  public:
    using Data = PointerEventData;
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
    static void Call(IPointerEnterHandler& handler, Data& eventData) {
        handler.OnPointerEnter(eventData);
    }
};

// Called when the pointer left it.
class IPointerExitHandler {
  public:
    using Data = PointerEventData;
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
    static void Call(IPointerExitHandler& handler, Data& eventData) {
        handler.OnPointerExit(eventData);
    }
};

// Called when a press on it; handling this makes it the press object.
class IPointerDownHandler {
  public:
    using Data = PointerEventData;
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
    static void Call(IPointerDownHandler& handler, Data& eventData) {
        handler.OnPointerDown(eventData);
    }
};

// Called when the press that it handled ended (released, or turned into another object's drag).
class IPointerUpHandler {
  public:
    using Data = PointerEventData;
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
    static void Call(IPointerUpHandler& handler, Data& eventData) {
        handler.OnPointerUp(eventData);
    }
};

// Called when a press it handled was released on it, without a drag.
class IPointerClickHandler {
  public:
    using Data = PointerEventData;
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
    static void Call(IPointerClickHandler& handler, Data& eventData) {
        handler.OnPointerClick(eventData);
    }
};

// Called when a press that may become its drag.
class IInitializePotentialDragHandler {
  public:
    using Data = PointerEventData;
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
    static void Call(IInitializePotentialDragHandler& handler, Data& eventData) {
        handler.OnInitializePotentialDrag(eventData);
    }
};

// Called when its drag started: the pointer moved past the threshold.
class IBeginDragHandler {
  public:
    using Data = PointerEventData;
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
    static void Call(IBeginDragHandler& handler, Data& eventData) {
        handler.OnBeginDrag(eventData);
    }
};

// Called when each move of its drag.
class IDragHandler {
  public:
    using Data = PointerEventData;
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
    static void Call(IDragHandler& handler, Data& eventData) { handler.OnDrag(eventData); }
};

// Called when its drag ended.
class IEndDragHandler {
  public:
    using Data = PointerEventData;
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
    static void Call(IEndDragHandler& handler, Data& eventData) { handler.OnEndDrag(eventData); }
};

// Called when a drag was released over it.
class IDropHandler {
  public:
    using Data = PointerEventData;
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
    static void Call(IDropHandler& handler, Data& eventData) { handler.OnDrop(eventData); }
};

// Called when the wheel turned over it.
class IScrollHandler {
  public:
    using Data = PointerEventData;
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
    static void Call(IScrollHandler& handler, Data& eventData) { handler.OnScroll(eventData); }
};

// Called when every input phase while it is selected.
class IUpdateSelectedHandler {
  public:
    using Data = BaseEventData;
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
    static void Call(IUpdateSelectedHandler& handler, Data& eventData) {
        handler.OnUpdateSelected(eventData);
    }
};

// Called when it became the selected object.
class ISelectHandler {
  public:
    using Data = BaseEventData;
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
    static void Call(ISelectHandler& handler, Data& eventData) { handler.OnSelect(eventData); }
};

// Called when it stopped being the selected object.
class IDeselectHandler {
  public:
    using Data = BaseEventData;
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
    static void Call(IDeselectHandler& handler, Data& eventData) { handler.OnDeselect(eventData); }
};

// Called when an arrow key while it is selected.
class IMoveHandler {
  public:
    using Data = AxisEventData;
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& eventData) = 0;
    static void Call(IMoveHandler& handler, Data& eventData) { handler.OnMove(eventData); }
};

// Called when the submit key while it is selected.
class ISubmitHandler {
  public:
    using Data = BaseEventData;
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
    static void Call(ISubmitHandler& handler, Data& eventData) { handler.OnSubmit(eventData); }
};

// Called when the cancel key while it is selected.
class ICancelHandler {
  public:
    using Data = BaseEventData;
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& eventData) = 0;
    static void Call(ICancelHandler& handler, Data& eventData) { handler.OnCancel(eventData); }
};

}  // namespace engine
