/*
 * Declares the registration functions for the bridge classes and their enums, needing only a
 * forward-declared lua::State.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterLuaBridgeBase(lua::State& s);
void RegisterLuaBridgeDragable(lua::State& s);
void RegisterLuaBridgeApplication(lua::State& s);
void RegisterLuaBridgeType(lua::State& s);
void RegisterBehaviourFunc(lua::State& s);

}  // namespace host
