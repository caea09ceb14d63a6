/*
 * Exports the entry that the AnimationState methods return, so scripts can adjust a single playing
 * or queued animation. Timing and looping are writable fields, while name, track index and
 * completion can only be read. The callbacks can only be written and concern this entry alone,
 * next to those set for the whole AnimationState.
 */
#include <memory>
#include <string>

#include "engine/skeleton/TrackEntry.h"
#include "host/script/SkeletonLua.h"
#include "lua/Callback.h"
#include "lua/ClassBuilder.h"

namespace host {

void RegisterTrackEntry(lua::State& s) {
    using engine::TrackEntry;
    // animationName reads through e.animation, so an entry must have its animation set by the time
    // a script asks for the name. As an example of delay, 1.5 starts a queued entry when the
    // trackTime of the one before it reaches 1.5.
    lua::Class<TrackEntry>(s, "TrackEntry", "One animation playing on a track.")
        .Property(
            "animationName", [](const TrackEntry& e) { return e.animation->name; },
            "The animation's name.")
        .Property(
            "trackIndex", [](const TrackEntry& e) { return e.trackIndex; }, "Its track.")
        .Field("loop", &TrackEntry::loop, "Plays again from the start at the end.")
        .Field("timeScale", &TrackEntry::timeScale, "How fast it runs.")
        .Field("trackTime", &TrackEntry::trackTime, "Seconds played since it started.")
        .Field("animationStart", &TrackEntry::animationStart, "Where in the animation it starts.")
        .Field("animationEnd", &TrackEntry::animationEnd,
               "Where in the animation it ends or loops.")
        .Field("mixDuration", &TrackEntry::mixDuration,
               "Seconds it takes to replace the entry before.")
        .Field("delay", &TrackEntry::delay,
               "For a queued entry: the track time of the entry before at which it starts.")
        .Property(
            "isComplete", [](const TrackEntry& e) { return e.IsComplete(); },
            "True once its animation reached its end.")
        .Field("onStart", &TrackEntry::onStart, lua::WriteOnly, "Called with it when it starts.")
        .Field("onInterrupt", &TrackEntry::onInterrupt, lua::WriteOnly,
               "Called with it when another replaces it.")
        .Field("onEnd", &TrackEntry::onEnd, lua::WriteOnly,
               "Called with it when it is done, mixed out or cleared.")
        .Field("onComplete", &TrackEntry::onComplete, lua::WriteOnly,
               "Called with it each time its animation reaches its end.")
        .Property(
            "onEvent", nullptr,
            [](TrackEntry& e, ScriptEventCallback callback) {
                // The same adapter as for the state's onEvent, so handlers on an entry and on the
                // state get identical arguments.
                e.onEvent = EventCallback(std::move(callback));
            },
            "Called with it and an event's name, int, float and string.");
}

}  // namespace host
