/*
 * Exports tweens and sequences to Lua with chaining calls. Settings of Tween go through Fluent,
 * which applies a small setter and hands the same shared pointer back; Sequence does the like with
 * its own pointer type, so its building calls chain too. Playback calls go straight to the
 * engine's methods. Tweener and Sequence declare Tween as their base, so the settings and playback
 * calls are registered once.
 */
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "host/script/EngineHandles.h"
#include "host/script/TweenLua.h"
#include "host/script/TweenerFrom.h"
#include "lua/Callback.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

using engine::Tween;
using TweenPtr = std::shared_ptr<Tween>;
using Callback = std::function<void()>;
using WaypointCallback = std::function<void(int32_t)>;
using CustomEase = std::function<float(float, float, float, float)>;

// A fluent setting: runs `set` on the tween and returns it for the next call.
template <class... A>
auto Fluent(void (*set)(Tween&, A...)) {
    // `set` is a plain function pointer, which is why each setter below is a lambda without
    // captures and with a leading +: the plus turns it into a pointer, and only then can A... be
    // deduced. The lambda takes the shared pointer instead of a Tween& because it has to return
    // it. Arguments are held by value and passed on as copies, so a setter may move from its own
    // parameter.
    return [set](const TweenPtr& t, A... a) {
        set(*t, a...);
        // The static type is the base pointer even when the tween is a Tweener or a Sequence.
        return t;
    };
}

}  // namespace

void RegisterTween(lua::State& s) {
    // Overloads share a Lua name and differ in argument count or type. The shorter forms fill in
    // what they leave out from the tween itself: SetEase with an overshoot passes the current
    // period, and SetLoops(3) keeps the current loop type. The lambdas round Goto and Kill give
    // each argument count its own entry, since a member pointer carries no default arguments.
    // OnWaypointChange counts from 0, so index 0 belongs to entry 1 of a Lua list of points.
    lua::Class<Tween>(s, "Tween", "A timed change: settings chain, each returning the tween.")
        .Method("SetEase", Fluent(+[](Tween& t, engine::Ease e) { t.SetEase(e); }),
                {"Picks the easing curve.", {"ease"}})
        .Method("SetEase",
                Fluent(+[](Tween& t, engine::Ease e, float o) { t.SetEase(e, o, t.period()); }),
                {"Picks the curve and its overshoot or amplitude.", {"ease", "overshoot"}})
        .Method("SetEase",
                Fluent(+[](Tween& t, engine::Ease e, float o, float p) { t.SetEase(e, o, p); }),
                {"Picks the curve, its amplitude and period.", {"ease", "amplitude", "period"}})
        .Method("SetEase", Fluent(+[](Tween& t, CustomEase f) {
                    // An empty function leaves the present curve in place, and the chain goes on.
                    // For a linear curve the function returns time / duration: 0.5 of 2 seconds
                    // gives 0.25.
                    if (f) t.SetEase(std::move(f));
                }),
                {"A custom curve: (time, duration, overshoot or amplitude, period) -> fraction.",
                 {"ease"}})
        .Method("SetLoops", Fluent(+[](Tween& t, int n) { t.SetLoops(n, t.loopType()); }),
                {"Loops this many times; -1 forever.", {"loops"}})
        .Method("SetLoops", Fluent(+[](Tween& t, int n, engine::LoopType l) { t.SetLoops(n, l); }),
                {"Loops this many times (-1 forever) in the given way.", {"loops", "loopType"}})
        .Method("SetDelay", Fluent(+[](Tween& t, float d) { t.SetDelay(d); }),
                {"Waits this many seconds before starting.", {"delay"}})
        .Method("SetRelative", Fluent(+[](Tween& t, bool r) { t.SetRelative(r); }),
                {"Reads the end value as an offset from the start.", {"isRelative"}})
        .Method("SetSpeedBased", Fluent(+[](Tween& t, bool b) { t.SetSpeedBased(b); }),
                {"Reads the duration as units per second.", {"isSpeedBased"}})
        .Method("SetUpdate", Fluent(+[](Tween& t, bool u) { t.SetUpdate(u); }),
                {"Plays in unscaled time when true.", {"isIndependentUpdate"}})
        .Method("SetId", Fluent(+[](Tween& t, std::string id) { t.SetId(id); }),
                {"Names the tween for control by id.", {"id"}})
        .Method("SetAutoKill", Fluent(+[](Tween& t, bool k) { t.SetAutoKill(k); }),
                {"Kills the tween when it completes (the default).", {"autoKill"}})
        .Method("OnStart", Fluent(+[](Tween& t, Callback f) { t.OnStart(f); }),
                {"Called when the delay ends.", {"callback"}})
        .Method("OnUpdate", Fluent(+[](Tween& t, Callback f) { t.OnUpdate(f); }),
                {"Called after each step.", {"callback"}})
        .Method("OnStepComplete", Fluent(+[](Tween& t, Callback f) { t.OnStepComplete(f); }),
                {"Called at the end of each loop.", {"callback"}})
        .Method("OnComplete", Fluent(+[](Tween& t, Callback f) { t.OnComplete(f); }),
                {"Called at the end of the last loop.", {"callback"}})
        .Method("OnKill", Fluent(+[](Tween& t, Callback f) { t.OnKill(f); }),
                {"Called when the tween is killed.", {"callback"}})
        .Method("OnWaypointChange",
                Fluent(+[](Tween& t, WaypointCallback f) { t.OnWaypointChange(f); }),
                {"Called with the 0-based index of each path point reached.", {"callback"}})
        .Method("Play", &Tween::Play, "Plays on from where it is.")
        .Method("Pause", &Tween::Pause, "Stops where it is.")
        .Method("Restart", &Tween::Restart, "Plays again from the start, delay included.")
        .Method("Rewind", &Tween::Rewind, "Back to the start values, paused.")
        .Method("Goto", [](Tween& t, float at) { t.Goto(at); },
                {"Jumps to seconds after the delay, paused.", {"to"}})
        .Method("Goto", [](Tween& t, float at, bool play) { t.Goto(at, play); },
                {"Jumps to seconds after the delay.", {"to", "andPlay"}})
        .Method("Complete", &Tween::Complete, "Jumps to the end, firing OnComplete.")
        .Method(
            "Kill", [](Tween& t) { t.Kill(); }, "Stops it for good.")
        .Method("Kill", [](Tween& t, bool complete) { t.Kill(complete); },
                {"Stops it for good, at its end when complete.", {"complete"}})
        .Method("IsActive", &Tween::IsActive, "Not killed yet.")
        .Method("IsPlaying", &Tween::IsPlaying, "Playing and not killed.")
        .Method("IsComplete", &Tween::IsComplete, "At the end of its last loop.")
        .Method("Elapsed", &Tween::Elapsed, "Seconds played after the delay.")
        .Method("Duration", &Tween::duration, "Seconds of one loop.")
        .Method("CompletedLoops", &Tween::CompletedLoops, "Loops played to their end.")
        .Property("id", &Tween::id, "The id given by SetId.");
}

void RegisterTweener(lua::State& s) {
    using engine::Tweener;
    // From uses the shared templates instantiated for Tweener; the form without an argument and
    // the one with isRelative are two functions, not one with a default.
    lua::Class<Tweener>(s, "Tweener", "A tween of one value.")
        .Base<Tween>()
        .Method("From", &FromEndValue<Tweener>, kFromEndValue)
        .Method("From", &FromEndValueRelative<Tweener>, {kFromEndValueRelative, {"isRelative"}});
}

void RegisterTweenSequence(lua::State& s) {
    using engine::Sequence;
    using SequencePtr = std::shared_ptr<Sequence>;
    // In (q->Append(t), q) the comma drops the engine's result and yields the sequence, and the
    // lambda returns a copy of that shared pointer, so calls chain on one Sequence. Tweens are
    // taken as the base pointer, so the parameter type also admits a sequence. With A of 2 seconds
    // appended, B of 1 second joined and C appended, A and B start at 0 and C at 2; prepending an
    // interval of 1 second then moves them to 1, 1 and 3.
    lua::Class<Sequence>(s, "Sequence", "Tweens and callbacks on one timeline.")
        .Base<Tween>()
        .Method("Append", [](const SequencePtr& q, const TweenPtr& t) { return (q->Append(t), q); },
                {"Adds a tween at the end.", {"tween"}})
        .Method("Join", [](const SequencePtr& q, const TweenPtr& t) { return (q->Join(t), q); },
                {"Adds a tween beside the one added last.", {"tween"}})
        .Method(
            "Insert",
            [](const SequencePtr& q, float at, const TweenPtr& t) { return (q->Insert(at, t), q); },
            {"Adds a tween at a time.", {"atPosition", "tween"}})
        .Method("Prepend",
                [](const SequencePtr& q, const TweenPtr& t) { return (q->Prepend(t), q); },
                {"Adds a tween at the start, moving the rest later.", {"tween"}})
        .Method("AppendInterval",
                [](const SequencePtr& q, float d) { return (q->AppendInterval(d), q); },
                {"Adds a wait at the end.", {"interval"}})
        .Method("PrependInterval",
                [](const SequencePtr& q, float d) { return (q->PrependInterval(d), q); },
                {"Adds a wait at the start.", {"interval"}})
        .Method("AppendCallback",
                [](const SequencePtr& q, Callback f) { return (q->AppendCallback(f), q); },
                {"Calls back at the end.", {"callback"}})
        .Method("InsertCallback",
                [](const SequencePtr& q, float at, Callback f) {
                    // The position comes first, as in Insert, and is a time on the sequence's own
                    // line, unlike AppendCallback, which lands at the end as it stands when
                    // called.
                    return (q->InsertCallback(at, f), q);
                },
                {"Calls back at a time.", {"atPosition", "callback"}})
        .Method("PrependCallback",
                [](const SequencePtr& q, Callback f) { return (q->PrependCallback(f), q); },
                {"Calls back at the start.", {"callback"}});
}

}  // namespace host
