/*
 * Exposes to Lua the base of the UI controls, together with the value types that describe how a
 * control looks in each state. The transition mode decides which data counts: ColorTint takes its
 * tints from a ColorBlock, SpriteSwap its images from a SpriteState, and both act on the target
 * graphic. Block and sprite state reach the control by assignment of the whole value, and the enum
 * registered last names the modes.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBehaviour.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"
#include "lua/EnumBuilder.h"

namespace host {

// The tints are bound as plain fields, so writing one runs no setter of Selectable. A control
// takes on an edited block only when the script assigns it to the colors property.
void RegisterEngineColorBlock(lua::State& s) {
    using engine::ColorBlock;
    lua::Class<ColorBlock>(s, "Engine.ColorBlock", "The colours of a colour-tint transition.")
        .Constructor<>("The default tints: white, light and darker greys.")
        .Field("normalColor", &ColorBlock::normalColor, "Tint while nothing happens.")
        .Field("highlightedColor", &ColorBlock::highlightedColor, "Tint while the pointer is over.")
        .Field("pressedColor", &ColorBlock::pressedColor, "Tint while pressed.")
        .Field("selectedColor", &ColorBlock::selectedColor, "Tint while selected.")
        .Field("disabledColor", &ColorBlock::disabledColor, "Tint while not interactable.")
        .Field("colorMultiplier", &ColorBlock::colorMultiplier, "Multiplies every tint.")
        .Field("fadeDuration", &ColorBlock::fadeDuration, "Seconds a change of tint takes.");
}

// Works like the colour block: edit the fields on a held value, then assign the whole value to
// spriteState.
void RegisterEngineSpriteState(lua::State& s) {
    using engine::SpriteState;
    lua::Class<SpriteState>(s, "Engine.SpriteState", "The sprites of a sprite-swap transition.")
        .Constructor<>("No sprites: the image keeps its own in every state.")
        .Field("highlightedSprite", &SpriteState::highlightedSprite,
               "Shown while the pointer is over.")
        .Field("pressedSprite", &SpriteState::pressedSprite, "Shown while pressed.")
        .Field("selectedSprite", &SpriteState::selectedSprite, "Shown while selected.")
        .Field("disabledSprite", &SpriteState::disabledSprite, "Shown while not interactable.");
}

void RegisterEngineSelectable(lua::State& s) {
    using engine::Selectable;
    // The interactable property holds just the control's own flag. With the flag true under a
    // canvas group that forbids input, the property still reads true while IsInteractable returns
    // false, so scripts asking about usability need the method.
    ComponentClass<Selectable, engine::UIBehaviour>(
        s, "Engine.Selectable", "The base of the controls: interactable state and its look.")
        .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable,
                  "Whether it takes input (canvas groups above may still forbid it).")
        .Method("IsInteractable", &Selectable::IsInteractable,
                "Interactable and allowed by the canvas groups above.")
        .Property(
            "transition", [](const Selectable& c) { return static_cast<int>(c.transition()); },
            [](Selectable& c, int t) {
                // The 3 counts the modes 0, 1 and 2. A new mode needs this count, the description
                // below and the enum registration changed together.
                c.SetTransition(detail::EnumFromScript<Selectable::Transition>(t, 3, "transition"));
            },
            "0 None, 1 ColorTint, 2 SpriteSwap.")
        .Property("colors", &Selectable::colors, &Selectable::SetColors,
                  "The tints of ColorTint (a copy: set it back after changing it).")
        .Property("spriteState", &Selectable::spriteState, &Selectable::SetSpriteState,
                  "The sprites of SpriteSwap (a copy: set it back after changing it).")
        .Property(
            "targetGraphic",
            [](const Selectable& c) { return engine::Ref<engine::Graphic>(c.targetGraphic()); },
            [](Selectable& c, engine::Graphic* g) { c.SetTargetGraphic(g); },
            "The graphic the transition changes.")
        .Method("Select", &Selectable::Select, "Makes it the event system's selected object.");
}

void RegisterEngineSelectableTransition(lua::State& s) {
    using T = engine::Selectable::Transition;
    lua::Enum<T>(s, "Engine.Selectable.Transition", "How a selectable shows its state.")
        .Value("None", T::None)
        .Value("ColorTint", T::ColorTint)
        .Value("SpriteSwap", T::SpriteSwap);
}

}  // namespace host
