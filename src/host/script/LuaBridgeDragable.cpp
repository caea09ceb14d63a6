/*
 * Relays the start, movement and end of a drag to the matching Lua slots, with the event data
 * following the self table.
 */
#include "host/script/LuaBridgeDragable.h"

namespace host {

void LuaBridgeDragable::OnBeginDrag(const engine::PointerEventData& eventData) {
    CallLuaBindFunc(BehaviourFunc::OnBeginDrag, eventData);
}

void LuaBridgeDragable::OnDrag(const engine::PointerEventData& eventData) {
    CallLuaBindFunc(BehaviourFunc::OnDrag, eventData);
}

void LuaBridgeDragable::OnEndDrag(const engine::PointerEventData& eventData) {
    CallLuaBindFunc(BehaviourFunc::OnEndDrag, eventData);
}

}  // namespace host
