/*
 * Relays frame updates and application events to the Lua functions bound in the matching slots; an
 * empty slot makes the call do nothing.
 */
#include "host/script/LuaBridgeApplication.h"

#include "engine/core/Time.h"

namespace host {

void LuaBridgeApplication::Update() {
    // Lua receives the delta time as its second argument, after the self table.
    CallLuaBindFunc(BehaviourFunc::Update, engine::Time::deltaTime());
}

void LuaBridgeApplication::OnApplicationFocus(bool focus) {
    CallLuaBindFunc(BehaviourFunc::OnApplicationFocus, focus);
}

void LuaBridgeApplication::OnApplicationPause(bool pause) {
    CallLuaBindFunc(BehaviourFunc::OnApplicationPause, pause);
}

void LuaBridgeApplication::OnApplicationQuit() {
    CallLuaBindFunc(BehaviourFunc::OnApplicationQuit);
}

}  // namespace host
