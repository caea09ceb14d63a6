/*
 * Gives Lua polling access to keyboard and pointer state, and the names of the keys to ask about.
 * The queries are static, so scripts call them on Engine.Input without an object, and what they
 * answer belongs to the current frame. Keys and mouse buttons share one enum, so a mouse button is
 * asked for in the same way as a key.
 */
#include "engine/core/Input.h"
#include "engine/core/KeyCode.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineInput(lua::State& s) {
    using engine::Input;
    // GetKeyDown and GetKeyUp report changes and GetKey a state: for a key held over ten frames,
    // GetKeyDown is true in the first of them, while GetKey stays true through the hold. A script
    // that does not ask in every frame can therefore miss a press.
    lua::Class<Input>(s, "Engine.Input", "Keyboard and pointer state of the frame.")
        .Static("GetKeyDown", &Input::GetKeyDown,
                {"Whether the key went down this frame.", {"key"}})
        .Static("GetKey", &Input::GetKey, {"Whether the key is held.", {"key"}})
        .Static("GetKeyUp", &Input::GetKeyUp, {"Whether the key went up this frame.", {"key"}})
        .StaticProperty("anyKeyDown", &Input::anyKeyDown, "Whether any key went down this frame.");
}

void RegisterEngineKeyCode(lua::State& s) {
    using engine::KeyCode;
    // The values are listed by hand under their script names, so a key added to engine::KeyCode
    // has no name in Lua until it gets a line here. Return and KeypadEnter are separate values, so
    // a script that accepts either Enter key must test both.
    lua::Enum<KeyCode>(s, "Engine.KeyCode", "Keys and mouse buttons.")
        .Value("None", KeyCode::None)
        .Value("Backspace", KeyCode::Backspace)
        .Value("Tab", KeyCode::Tab)
        .Value("Return", KeyCode::Return)
        .Value("Escape", KeyCode::Escape)
        .Value("Space", KeyCode::Space)
        .Value("Alpha0", KeyCode::Alpha0)
        .Value("Alpha1", KeyCode::Alpha1)
        .Value("Alpha2", KeyCode::Alpha2)
        .Value("Alpha3", KeyCode::Alpha3)
        .Value("Alpha4", KeyCode::Alpha4)
        .Value("Alpha5", KeyCode::Alpha5)
        .Value("Alpha6", KeyCode::Alpha6)
        .Value("Alpha7", KeyCode::Alpha7)
        .Value("Alpha8", KeyCode::Alpha8)
        .Value("Alpha9", KeyCode::Alpha9)
        .Value("A", KeyCode::A)
        .Value("B", KeyCode::B)
        .Value("C", KeyCode::C)
        .Value("D", KeyCode::D)
        .Value("E", KeyCode::E)
        .Value("F", KeyCode::F)
        .Value("G", KeyCode::G)
        .Value("H", KeyCode::H)
        .Value("I", KeyCode::I)
        .Value("J", KeyCode::J)
        .Value("K", KeyCode::K)
        .Value("L", KeyCode::L)
        .Value("M", KeyCode::M)
        .Value("N", KeyCode::N)
        .Value("O", KeyCode::O)
        .Value("P", KeyCode::P)
        .Value("Q", KeyCode::Q)
        .Value("R", KeyCode::R)
        .Value("S", KeyCode::S)
        .Value("T", KeyCode::T)
        .Value("U", KeyCode::U)
        .Value("V", KeyCode::V)
        .Value("W", KeyCode::W)
        .Value("X", KeyCode::X)
        .Value("Y", KeyCode::Y)
        .Value("Z", KeyCode::Z)
        .Value("Delete", KeyCode::Delete)
        .Value("KeypadEnter", KeyCode::KeypadEnter)
        .Value("UpArrow", KeyCode::UpArrow)
        .Value("DownArrow", KeyCode::DownArrow)
        .Value("RightArrow", KeyCode::RightArrow)
        .Value("LeftArrow", KeyCode::LeftArrow)
        .Value("Home", KeyCode::Home)
        .Value("End", KeyCode::End)
        .Value("F1", KeyCode::F1)
        .Value("F2", KeyCode::F2)
        .Value("F3", KeyCode::F3)
        .Value("F4", KeyCode::F4)
        .Value("F5", KeyCode::F5)
        .Value("F6", KeyCode::F6)
        .Value("F7", KeyCode::F7)
        .Value("F8", KeyCode::F8)
        .Value("F9", KeyCode::F9)
        .Value("F10", KeyCode::F10)
        .Value("F11", KeyCode::F11)
        .Value("F12", KeyCode::F12)
        .Value("LeftShift", KeyCode::LeftShift)
        .Value("LeftControl", KeyCode::LeftControl)
        .Value("Mouse0", KeyCode::Mouse0)
        .Value("Mouse1", KeyCode::Mouse1)
        .Value("Mouse2", KeyCode::Mouse2);
}

}  // namespace host
