/*
 * Exposes the content size fitter to scripts together with its fit mode enum. Width and height
 * each have a mode of their own, so one can follow the content while the other stays
 * unconstrained.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "lua/EnumBuilder.h"

namespace host {

void RegisterEngineContentSizeFitter(lua::State& s) {
    using engine::ContentSizeFitter;
    ComponentClass<ContentSizeFitter>(
        s, "Engine.ContentSizeFitter",
        "Sizes its rectangle to its own layout size, such as its children's or its text's.")
        .Property("horizontalFit", &ContentSizeFitter::horizontalFit,
                  &ContentSizeFitter::SetHorizontalFit,
                  "How the width follows: an Engine.ContentSizeFitter.FitMode.")
        .Property("verticalFit", &ContentSizeFitter::verticalFit,
                  &ContentSizeFitter::SetVerticalFit,
                  "How the height follows: an Engine.ContentSizeFitter.FitMode.");
    using Fit = ContentSizeFitter::FitMode;
    // Both fit properties bind the engine's accessors in the enum type itself, without the integer
    // casts a wrapper would add, and share this one enum.
    lua::Enum<Fit>(s, "Engine.ContentSizeFitter.FitMode", "What a size follows.")
        .Value("Unconstrained", Fit::Unconstrained)
        .Value("MinSize", Fit::MinSize)
        .Value("PreferredSize", Fit::PreferredSize);
}

}  // namespace host
