/*
 * Names the nine positions of text in a rectangle for Lua, three rows of left, centre and right.
 * Each name is tied to its C++ enumerator, so the order of the lines here does not decide the
 * values.
 */
#include "engine/ui/TextAnchor.h"
#include "host/script/EngineLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineTextAnchor(lua::State& s) {
    using engine::TextAnchor;
    lua::Enum<TextAnchor>(s, "Engine.TextAnchor", "Where a label's text sits in its rectangle.")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
}

}  // namespace host
