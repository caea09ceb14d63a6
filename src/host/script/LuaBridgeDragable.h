#pragma once

#include "engine/ui/EventInterfaces.h"
#include "host/script/LuaBridgeBase.h"

namespace host {

// The bridge kind that also forwards the drags the event system delivers to its object, with
// the pointer event data of each.
class LuaBridgeDragable : public LuaBridgeBase,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
  public:
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
};

}  // namespace host
