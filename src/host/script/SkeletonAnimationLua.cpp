/*
 * Exports SkeletonAnimation to Lua as a renderer component. Scripts give it data through
 * skeletonData and then drive playback through AnimationState, whose methods
 * RegisterAnimationState exports. Animations are to be set after the data, because setting the
 * data starts over with an empty state.
 */
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "host/script/ComponentClass.h"
#include "host/script/SkeletonLua.h"

namespace host {

void RegisterSkeletonAnimation(lua::State& s) {
    using engine::SkeletonAnimation;
    ComponentClass<SkeletonAnimation, engine::Renderer>(
        s, "SkeletonAnimation", "Plays skeleton data in the plane of its object.")
        .Property(
            "skeletonData",
            [](const SkeletonAnimation& a) -> std::shared_ptr<engine::Asset> {
                // Widens to the base Asset, the type the setter takes too, so both sides of the
                // property agree.
                return a.skeletonData();
            },
            [](SkeletonAnimation& a, std::shared_ptr<engine::Asset> data) {
                // AssetCast gives null for another kind of asset, and null clears the data.
                a.SetSkeletonData(engine::AssetCast<engine::SkeletonData>(data));
            },
            "The skeleton data played; setting it starts over in the set-up pose with an empty "
            "state (another kind of asset or nil clears it).")
        .Property(
            "AnimationState", [](SkeletonAnimation& a) { return a.GetAnimationState(); },
            "The state playing the data's animations; nil without data.")
        .Field("timeScale", &SkeletonAnimation::timeScale, "How fast its state runs.")
        .Field("useUnscaledTime", &SkeletonAnimation::useUnscaledTime,
               "Steps on unscaled time when true.")
        .Field("pixelsPerUnit", &SkeletonAnimation::pixelsPerUnit,
               "Skeleton units to one local unit (100 by default).");
}

}  // namespace host
