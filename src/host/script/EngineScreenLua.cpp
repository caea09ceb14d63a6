#include "engine/core/Screen.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterEngineScreen(lua::State& s) {
    using engine::Screen;
    lua::Class<Screen>(s, "Engine.Screen", "The screen.")
        .StaticProperty("width", &Screen::width, "Width in pixels.")
        .StaticProperty("height", &Screen::height, "Height in pixels.")
        .StaticProperty("dpi", &Screen::dpi, "Dots per inch.");
}

}  // namespace host
