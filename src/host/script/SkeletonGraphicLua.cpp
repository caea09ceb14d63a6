/*
 * Exports the interface counterpart of SkeletonAnimation under the same property and field names,
 * so script code that only plays animations can work on either. The base is MaskableGraphic
 * instead of Renderer, and pixelsPerUnit defaults to 1 instead of 100: a skeleton 200 units wide
 * covers 200 units of the rectangle here, but 2 local units there.
 */
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/MaskableGraphic.h"
#include "host/script/ComponentClass.h"
#include "host/script/SkeletonLua.h"

namespace host {

void RegisterSkeletonGraphic(lua::State& s) {
    using engine::SkeletonGraphic;
    ComponentClass<SkeletonGraphic, engine::MaskableGraphic>(
        s, "SkeletonGraphic", "Plays skeleton data in the interface, at its rectangle's pivot.")
        .Property(
            "skeletonData",
            [](const SkeletonGraphic& g) -> std::shared_ptr<engine::Asset> {
                return g.skeletonData();
            },
            [](SkeletonGraphic& g, std::shared_ptr<engine::Asset> data) {
                // The cast comes first so that a wrong kind of asset arrives as null and clears
                // the graphic, as nil does.
                g.SetSkeletonData(engine::AssetCast<engine::SkeletonData>(data));
            },
            "The skeleton data played; setting it starts over in the set-up pose with an empty "
            "state (another kind of asset or nil clears it).")
        .Property(
            "AnimationState", [](SkeletonGraphic& g) { return g.GetAnimationState(); },
            "The state playing the data's animations; nil without data.")
        .Field("timeScale", &SkeletonGraphic::timeScale, "How fast its state runs.")
        .Field("useUnscaledTime", &SkeletonGraphic::useUnscaledTime,
               "Steps on unscaled time when true.")
        .Field("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit,
               "Skeleton units to one unit of the rectangle (1 by default).");
}

}  // namespace host
