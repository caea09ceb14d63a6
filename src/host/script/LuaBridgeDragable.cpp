/*
 * Passes each of the three drag events, with its pointer event data, to CallLuaBindFunc, which
 * does nothing while the matching slot is empty.
 */
#include "host/script/LuaBridgeDragable.h"

namespace host {

void LuaBridgeDragable::OnBeginDrag(engine::PointerEventData& eventData) {
    CallLuaBindFunc(BehaviourFunc::OnBeginDrag, eventData);
}

void LuaBridgeDragable::OnDrag(engine::PointerEventData& eventData) {
    CallLuaBindFunc(BehaviourFunc::OnDrag, eventData);
}

void LuaBridgeDragable::OnEndDrag(engine::PointerEventData& eventData) {
    CallLuaBindFunc(BehaviourFunc::OnEndDrag, eventData);
}

}  // namespace host
