#pragma once

#include "lua/State.h"

namespace host {

// TextPro for the scripts, on Engine.Text: SetVerticesDirty, OnPointerClick, OnPointerDown,
// OnPointerUp; linkColor; onHrefClick and the shared funLoadSprite, written only.
void RegisterTextPro(lua::State& s);

}  // namespace host
