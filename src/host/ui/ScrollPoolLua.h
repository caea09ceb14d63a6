/*
 * Declares the functions that describe the scroll lists, their padding and the grid axis to a Lua
 * state.
 */
#pragma once

namespace lua {
class State;
}

namespace host {

void RegisterScrollPool(lua::State& s);
void RegisterScrollPoolPadding(lua::State& s);
void RegisterVerticalScrollPool(lua::State& s);
void RegisterHorizontalScrollPool(lua::State& s);
void RegisterGridScrollPool(lua::State& s);
void RegisterGridScrollPoolAxis(lua::State& s);

}  // namespace host
