/*
 * Exposes the canvas scaler to scripts and registers the two enums its mode properties speak of.
 * Plain values such as the scale factor and the reference resolution go directly to the engine's
 * getters and setters. The modes cross as integers instead: reading casts the enum to int, and
 * writing turns the int back through EnumFromScript before the engine sees it.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIBehaviour.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineValueLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineCanvasScaler(lua::State& s) {
    using engine::CanvasScaler;
    ComponentClass<CanvasScaler, engine::UIBehaviour>(
        s, "Engine.CanvasScaler", "Sets the scale factor of the root canvas on its object.")
        .Property(
            "uiScaleMode", [](const CanvasScaler& c) { return static_cast<int>(c.uiScaleMode()); },
            [](CanvasScaler& c, int mode) {
                // The 2 equals the number of ScaleMode values registered below, and the string
                // names the property being set. A further mode needs its own Value line and a
                // larger number here.
                c.SetUiScaleMode(
                    detail::EnumFromScript<CanvasScaler::ScaleMode>(mode, 2, "uiScaleMode"));
            },
            "An Engine.CanvasScaler.ScaleMode.")
        .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::SetScaleFactor,
                  "The factor of ConstantPixelSize.")
        .Property("referenceResolution", &CanvasScaler::referenceResolution,
                  &CanvasScaler::SetReferenceResolution,
                  "The resolution ScaleWithScreenSize fits to the screen.")
        .Property(
            "screenMatchMode",
            [](const CanvasScaler& c) { return static_cast<int>(c.screenMatchMode()); },
            [](CanvasScaler& c, int mode) {
                // Same conversion with 3, one for each of MatchWidthOrHeight, Expand and Shrink;
                // keep the number in step with the ScreenMatchMode registration.
                c.SetScreenMatchMode(detail::EnumFromScript<CanvasScaler::ScreenMatchMode>(
                    mode, 3, "screenMatchMode"));
            },
            "An Engine.CanvasScaler.ScreenMatchMode.")
        .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight,
                  &CanvasScaler::SetMatchWidthOrHeight,
                  "0 matches the width, 1 the height, between them a blend.")
        .Property("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit,
                  &CanvasScaler::SetReferencePixelsPerUnit,
                  "Sprite pixels per canvas unit it gives the canvas.");
    // The enums are registered after the class under names nested in it, which are the names the
    // property help texts above refer to.
    lua::Enum<CanvasScaler::ScaleMode>(s, "Engine.CanvasScaler.ScaleMode",
                                       "How a canvas scaler picks the factor.")
        .Value("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize);
    lua::Enum<CanvasScaler::ScreenMatchMode>(s, "Engine.CanvasScaler.ScreenMatchMode",
                                             "How the reference resolution meets the screen.")
        .Value("MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)
        .Value("Expand", CanvasScaler::ScreenMatchMode::Expand)
        .Value("Shrink", CanvasScaler::ScreenMatchMode::Shrink);
}

}  // namespace host
