/*
 * Describes the component that holds a rectangle at a width-to-height ratio, along with the enum
 * of its modes. Both are registered by one call, so the mode names are there whenever the
 * component is.
 */
#include "engine/ui/AspectRatioFitter.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineAspectRatioFitter(lua::State& s) {
    using engine::AspectRatioFitter;
    ComponentClass<AspectRatioFitter>(s, "Engine.AspectRatioFitter",
                                      "Keeps its rectangle at a width-to-height ratio.")
        .Property("aspectMode", &AspectRatioFitter::aspectMode, &AspectRatioFitter::SetAspectMode,
                  "How the ratio is kept: an Engine.AspectRatioFitter.AspectMode.")
        .Property("aspectRatio", &AspectRatioFitter::aspectRatio,
                  &AspectRatioFitter::SetAspectRatio, "Width divided by height.");
    using Mode = AspectRatioFitter::AspectMode;
    // The mode picks which side is derived from aspectRatio. With a ratio of 2,
    // WidthControlsHeight makes a width of 200 give a height of 100, and HeightControlsWidth makes
    // a height of 200 give a width of 400.
    lua::Enum<Mode>(s, "Engine.AspectRatioFitter.AspectMode", "How a ratio is kept.")
        .Value("None", Mode::None)
        .Value("WidthControlsHeight", Mode::WidthControlsHeight)
        .Value("HeightControlsWidth", Mode::HeightControlsWidth)
        .Value("FitInParent", Mode::FitInParent)
        .Value("EnvelopeParent", Mode::EnvelopeParent);
}

}  // namespace host
