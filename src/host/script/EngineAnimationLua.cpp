/*
 * Describes the keyframe animation types to Lua: the component that plays clips, the state of one
 * clip in it, the clip asset and the wrap-mode enum. Each function runs one builder chain on the
 * Lua state it is given and keeps nothing of its own. A script reaches a clip and its state
 * through the component, by name, and clips cross as shared pointers, so a script and a component
 * can hold the same one. Lambdas stand between Lua and the engine where a call has optional
 * arguments or hands over a clip.
 */
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/WrapMode.h"
#include "host/script/ComponentClass.h"
#include "host/script/EngineLua.h"
#include "lua/ClassBuilder.h"
#include "lua/EnumBuilder.h"

namespace host {

namespace {

// A cross-fade's length when a script gives none.
constexpr float kDefaultFadeLength = 0.3f;

}  // namespace

// Scripts use the names in quotes, and the numbers come from the engine's enum. Reordering the
// enum needs no change here, while a new mode stays unknown to scripts until it gets its own Value
// line.
void RegisterEngineWrapMode(lua::State& s) {
    using engine::WrapMode;
    lua::Enum<WrapMode>(s, "Engine.WrapMode", "What a clip does past its end.")
        .Value("Default", WrapMode::Default)
        .Value("Once", WrapMode::Once)
        .Value("Loop", WrapMode::Loop)
        .Value("PingPong", WrapMode::PingPong)
        .Value("ClampForever", WrapMode::ClampForever);
}

void RegisterEngineAnimationClip(lua::State& s) {
    using engine::AnimationClip;
    // Both properties are given a getter and no setter, so scripts read them. To change how a clip
    // wraps, they set wrapMode on the Animation or on the clip's state instead. The name comes
    // from the Engine.Asset base.
    lua::Class<AnimationClip>(s, "Engine.AnimationClip",
                              "Keyframe curves on transforms and active flags.")
        .Base<engine::Asset>()
        .Property("length", &AnimationClip::length, "Seconds.")
        .Property("wrapMode", &AnimationClip::wrapMode, "What the clip does past its end.");
}

void RegisterEngineAnimation(lua::State& s) {
    using engine::Animation;
    using engine::AnimationClip;
    ComponentClass<Animation>(s, "Engine.Animation",
                              "Plays keyframe clips by name on its object and its children.")
        .Method("Play",
                [](Animation& a, std::optional<std::string> name) {
                    // The test is whether a name was given, not what it holds: Play() takes the
                    // overload for the default clip, Play("walk") the named one, and an empty
                    // string still counts as a name.
                    return name ? a.Play(*name) : a.Play();
                },
                {"Plays a clip at full weight and stops the others; false when there is none.",
                 {{"animation", "the clip's name; the default clip when left out"}}})
        .Method("CrossFade",
                [](Animation& a, const std::string& name, std::optional<float> fadeLength) {
                    // value_or fills in an absent length and nothing else: CrossFade("run") fades
                    // over 0.3 seconds, while an explicit 0 is passed on as 0. The help text below
                    // repeats the 0.3, so it has to change together with kDefaultFadeLength.
                    return a.CrossFade(name, fadeLength.value_or(kDefaultFadeLength));
                },
                {"Fades a clip in and the playing ones out.",
                 {"animation", {"fadeLength", "seconds; 0.3 when left out"}}})
        .Method("Stop",
                [](Animation& a, std::optional<std::string> name) {
                    // As in Play, presence decides. Testing for an empty string instead would turn
                    // Stop("") from a request for one clip into a stop of them all.
                    if (name)
                        a.Stop(*name);
                    else
                        a.Stop();
                },
                {"Stops and rewinds a clip, or every clip.",
                 {{"animation", "the clip's name; every clip when left out"}}})
        .Method("IsPlaying", &Animation::IsPlaying,
                {"Whether the clip of this name plays.", {"animation"}})
        .Method("AddClip",
                [](Animation& a, std::shared_ptr<AnimationClip> clip, const std::string& name) {
                    // The clip arrives by value, so moving it passes this call's share of
                    // ownership on without touching the reference count. The local pointer is
                    // empty afterwards and must not be read.
                    a.AddClip(std::move(clip), name);
                },
                {"Adds a clip under a name, replacing one of that name.", {"clip", "newName"}})
        .Method("RemoveClip", &Animation::RemoveClip,
                {"Removes the clip of this name.", {"clipName"}})
        .Method("GetClip", &Animation::GetClip, {"The clip of this name, or nil.", {"name"}})
        .Method("GetClipCount", &Animation::GetClipCount, "How many clips it holds.")
        .Method("GetState", &Animation::GetState,
                {"The state of the clip of this name, or nil.", {"name"}})
        .Property("isPlaying", &Animation::isPlaying, "Whether any clip plays.")
        .Property(
            "clip", [](const Animation& a) { return a.clip(); },
            [](Animation& a, std::shared_ptr<AnimationClip> clip) { a.SetClip(std::move(clip)); },
            "The default clip; setting it adds it under its name.")
        .Property("playAutomatically", &Animation::playAutomatically,
                  &Animation::SetPlayAutomatically, "Plays the default clip when it starts.")
        .Property("wrapMode", &Animation::wrapMode, &Animation::SetWrapMode,
                  "Sets every clip's wrap mode; Default leaves each clip's own.");
}

void RegisterEngineAnimationState(lua::State& s) {
    using engine::AnimationState;
    // The name and clip lambdas declare no return type, so they return by value even if the
    // engine's getter gives a reference, and nothing handed to Lua points into the state. The
    // properties without a setter are facts of the clip; the rest steer playback. time and
    // normalizedTime are two views of one position: for a clip of 2 seconds, time 3 is
    // normalizedTime 1.5, halfway through the second pass.
    lua::Class<AnimationState>(s, "Engine.AnimationState", "How one clip of an Animation plays.")
        .Property(
            "name", [](const AnimationState& a) { return a.name(); }, "The clip's name.")
        .Property(
            "clip", [](const AnimationState& a) { return a.clip(); }, "The clip.")
        .Property("length", &AnimationState::length, "The clip's length in seconds.")
        .Property("time", &AnimationState::time, &AnimationState::SetTime,
                  "Seconds since it started; past the length when it loops.")
        .Property("normalizedTime", &AnimationState::normalizedTime,
                  &AnimationState::SetNormalizedTime, "Time in lengths; 1 is one pass.")
        .Property("speed", &AnimationState::speed, &AnimationState::SetSpeed,
                  "How fast it plays; 1 is normal.")
        .Property("weight", &AnimationState::weight, &AnimationState::SetWeight,
                  "Its share of the blended pose; setting it ends a fade.")
        .Property("wrapMode", &AnimationState::wrapMode, &AnimationState::SetWrapMode,
                  "What it does past its end; Default is the clip's own.")
        .Property("enabled", &AnimationState::enabled, &AnimationState::SetEnabled,
                  "Whether it plays.");
}

}  // namespace host
