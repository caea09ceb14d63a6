/*
 * Exposes the screen's width, height and dpi to Lua as static properties with getters only, so no
 * instance is needed.
 */
#include "engine/core/Screen.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineScreen(lua::State& s) {
    using engine::Screen;
    lua::Class<Screen>(s, "Engine.Screen")
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height)
        .StaticProperty("dpi", &Screen::dpi);
}

}  // namespace host
