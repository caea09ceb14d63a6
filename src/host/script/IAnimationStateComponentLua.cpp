#include "engine/skeleton/IAnimationStateComponent.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "host/script/SkeletonLua.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterIAnimationStateComponent(lua::State& s) {
    using engine::IAnimationStateComponent;
    lua::Class<IAnimationStateComponent>(
        s, "IAnimationStateComponent",
        "What every skeleton player answers: SkeletonAnimation and SkeletonGraphic.")
        .Property(
            "AnimationState", [](IAnimationStateComponent& c) { return c.GetAnimationState(); },
            "The state playing the data's animations; nil without data.");
}

}  // namespace host
