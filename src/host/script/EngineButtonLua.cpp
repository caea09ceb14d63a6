/*
 * Describes the button and its click event to Lua. The event lives inside the button, so onClick
 * returns it paired with a reference to the button; a handle kept after the button is destroyed
 * then yields null instead of a dangling pointer.
 */
#include "engine/ui/Button.h"
#include "host/script/ComponentClass.h"
#include "host/script/ComponentMember.h"
#include "host/script/EngineLua.h"

namespace host {

void RegisterEngineButtonClickedEvent(lua::State& s) {
    lua::Class<engine::Button::ButtonClickedEvent>(s, "Engine.Button.ButtonClickedEvent",
                                                   "A button's click event.")
        .Base<engine::UIEvent<>>();
}

void RegisterEngineButton(lua::State& s) {
    using engine::Button;
    ComponentClass<Button, engine::Selectable>(s, "Engine.Button",
                                               "A selectable that reports clicks.")
        .Property(
            "onClick", [](Button& b) { return MemberOf(b, b.onClick()); },
            "Invoked on a click or a submit while interactable.");
}

}  // namespace host
