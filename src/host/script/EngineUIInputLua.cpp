#include <optional>
#include <string>

#include "engine/core/KeyCode.h"
#include "engine/core/UIInput.h"
#include "engine/math/Vector2.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

int PointerId(std::optional<int> id) {
    return id.value_or(engine::UIInput::kMousePointerId);
}

}  // namespace

// Input for the interface as if from the screen: handled by the event system in the next input
// phase, with or without a window.
void RegisterEngineUIInput(lua::State& s) {
    using engine::UIInput;
    using engine::Vector2;
    const lua::ParamDoc id{"pointerId", "-1, the mouse, when left out; fingers from 0"};
    lua::Class<UIInput>(s, "Engine.UIInput",
                        "Pointer and keyboard input for the interface, injected by scripts.")
        .Static("Press",
                [](float x, float y, std::optional<int> p) {
                    UIInput::InjectPress(PointerId(p), Vector2(x, y));
                },
                {"A pointer goes down at a screen point (pixels from the bottom-left).",
                 {"x", "y", id}})
        .Static("Move",
                [](float x, float y, std::optional<int> p) {
                    UIInput::InjectMove(PointerId(p), Vector2(x, y));
                },
                {"The pointer moves to a screen point.", {"x", "y", id}})
        .Static("Release",
                [](float x, float y, std::optional<int> p) {
                    UIInput::InjectRelease(PointerId(p), Vector2(x, y));
                },
                {"The pointer goes up at a screen point; a finger is then gone.", {"x", "y", id}})
        .Static("Scroll",
                [](float x, float y, float dx, float dy) {
                    UIInput::InjectScroll(Vector2(x, y), Vector2(dx, dy));
                },
                {"The mouse wheel turns over a screen point (dy up: away from the user).",
                 {"x", "y", "dx", "dy"}})
        .Static("Text", [](std::string text) { UIInput::InjectText(std::move(text)); },
                {"Typed text for the selected text field.", {"text"}})
        .Static("Key", [](engine::KeyCode key) { UIInput::InjectKey(key); },
                {"A key goes down (Return submits, Backspace deletes in a text field).", {"key"}})
        .StaticProperty("textInputWanted", &UIInput::textInputWanted,
                        "Whether a text field is being edited.");
}

}  // namespace host
