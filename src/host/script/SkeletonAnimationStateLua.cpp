/*
 * Exports the object that plays animations on tracks, which scripts reach through the
 * AnimationState property of the two skeleton components. Methods that start or queue one
 * animation return its shared track entry, so a script can go on to tune that entry or hook its
 * callbacks. The callbacks set here belong to the state and get the entry as their first argument.
 */
#include <memory>
#include <string>

#include "engine/skeleton/SkeletonAnimationState.h"
#include "host/script/SkeletonLua.h"
#include "lua/Callback.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterAnimationState(lua::State& s) {
    using engine::SkeletonAnimationState;
    using engine::TrackEntry;
    using Entry = std::shared_ptr<TrackEntry>;
    // Entry spells out the return type of the lambdas that hand out an entry. A null pointer
    // reaches Lua as nil: SetAnimation gives it for an unknown name and GetCurrent for an empty
    // track, so scripts must check before using the result. As an example of AddAnimation's delay
    // rule, after an entry that ends at 2 seconds and with a mix of 0.5, a delay of 0 starts the
    // next one at 1.5.
    lua::Class<SkeletonAnimationState>(
        s, "AnimationState",
        "Tracks of animations over a skeleton, each mixing from the entry "
        "it replaced; higher tracks apply over lower ones.")
        .Method("SetAnimation",
                [](SkeletonAnimationState& a, int track, const std::string& name,
                   bool loop) -> Entry { return a.SetAnimation(track, name, loop); },
                {"Plays the animation on the track now; nil when there is none of that name.",
                 {"trackIndex", "animationName", "loop"}})
        .Method("AddAnimation",
                [](SkeletonAnimationState& a, int track, const std::string& name, bool loop,
                   float delay) -> Entry { return a.AddAnimation(track, name, loop, delay); },
                {"Queues the animation after the track's last entry; a delay of 0 or less counts "
                 "from that entry's end less the mix.",
                 {"trackIndex", "animationName", "loop", "delay"}})
        .Method("SetEmptyAnimation",
                [](SkeletonAnimationState& a, int track, float mix) -> Entry {
                    // The mix duration is the only timing here: the mix out starts now, while
                    // AddEmptyAnimation waits for its turn.
                    return a.SetEmptyAnimation(track, mix);
                },
                {"Mixes the track out to what lies under it.", {"trackIndex", "mixDuration"}})
        .Method("AddEmptyAnimation",
                [](SkeletonAnimationState& a, int track, float mix, float delay) -> Entry {
                    // Mix comes before delay in both the Lua and the engine call. Both are floats,
                    // so swapping them would still compile and only show as wrong timing.
                    return a.AddEmptyAnimation(track, mix, delay);
                },
                {"Queues a mix out of the track.", {"trackIndex", "mixDuration", "delay"}})
        .Method("SetEmptyAnimations",
                [](SkeletonAnimationState& a, float mix) { a.SetEmptyAnimations(mix); },
                {"Mixes every track out.", {"mixDuration"}})
        .Method("ClearTrack", [](SkeletonAnimationState& a, int track) { a.ClearTrack(track); },
                {"Ends the track's entries at once.", {"trackIndex"}})
        .Method(
            "ClearTracks", [](SkeletonAnimationState& a) { a.ClearTracks(); },
            "Ends every track at once.")
        .Method(
            "GetCurrent",
            [](const SkeletonAnimationState& a, int track) -> Entry { return a.GetCurrent(track); },
            {"The track's playing entry; nil for an empty track.", {"trackIndex"}})
        .Method("SetMix",
                [](SkeletonAnimationState& a, const std::string& from, const std::string& to,
                   float duration) { a.SetMix(from, to, duration); },
                {"The mix duration between two animations, in place of the default.",
                 {"fromName", "toName", "duration"}})
        .Field("timeScale", &SkeletonAnimationState::timeScale, "How fast every track runs.")
        .Field("defaultMix", &SkeletonAnimationState::defaultMix,
               "The mix duration of pairs without their own.")
        .Field("onStart", &SkeletonAnimationState::onStart, lua::WriteOnly,
               "Called with an entry when it starts.")
        .Field("onInterrupt", &SkeletonAnimationState::onInterrupt, lua::WriteOnly,
               "Called with an entry when another replaces it.")
        .Field("onEnd", &SkeletonAnimationState::onEnd, lua::WriteOnly,
               "Called with an entry when it is done, mixed out or cleared.")
        .Field("onComplete", &SkeletonAnimationState::onComplete, lua::WriteOnly,
               "Called with an entry each time its animation reaches its end.")
        .Property(
            "onEvent", nullptr,
            [](SkeletonAnimationState& a, ScriptEventCallback callback) {
                // The engine passes a SkeletonEvent, while scripts take its name and values as
                // separate arguments; EventCallback wraps the one in the other. An empty callback
                // yields an empty handler, not a wrapper that would throw std::bad_function_call
                // when an event fires.
                a.onEvent = EventCallback(std::move(callback));
            },
            "Called with an entry and an event's name, int, float and string.");
}

}  // namespace host
