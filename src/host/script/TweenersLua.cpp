/*
 * Describes the typed tweeners to Lua, each as a class on top of engine::Tweener, which supplies
 * the shared settings and controls. Tweeners of a plain value go through one template, so the
 * float, colour and vector classes have the same members and differ only in the value type. Path
 * and rotation tweeners are engine classes of their own and are registered by hand with the
 * properties they have.
 */
#include <memory>

#include "engine/tween/PathTweener.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/ValueTweener.h"
#include "host/script/EngineHandles.h"
#include "host/script/TweenLua.h"
#include "host/script/TweenerFrom.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

// A tweener of one value type: From(value) and the values it plays between.
template <class T>
void RegisterValueTweener(lua::State& s, const char* name, const char* summary) {
    using V = engine::ValueTweener<T>;
    using Ptr = std::shared_ptr<V>;
    // The overloads of From share one name and are told apart by their arguments: a single
    // argument may be a bool (isRelative) or a T (fromValue). The lambdas use the comma operator
    // to drop what the engine call returns and hand back t, so a chained call keeps the typed
    // tweener and can still reach ChangeEndValue.
    lua::Class<V>(s, name, summary)
        .template Base<engine::Tweener>()
        .Method("From", &FromEndValue<V>, kFromEndValue)
        .Method("From", &FromEndValueRelative<V>, {kFromEndValueRelative, {"isRelative"}})
        .Method("From", [](const Ptr& t, T from) { return (t->From(from), t); },
                {"Plays from this value to the value found at start.", {"fromValue"}})
        .Method("From",
                [](const Ptr& t, T from, bool relative) { return (t->From(from, relative), t); },
                {"Plays from this value (an offset when relative) to the start.",
                 {"fromValue", "isRelative"}})
        .Method("ChangeEndValue", [](const Ptr& t, T to) { return (t->ChangeEndValue(to), t); },
                {"A new end value, read when the tween starts.", {"newEndValue"}})
        .Property("startValue", &V::startValue, "Where it plays from, once started.")
        .Property("endValue", &V::endValue, "Where it plays to, once started.");
}

}  // namespace

void RegisterFloatTweener(lua::State& s) {
    RegisterValueTweener<float>(s, "FloatTweener", "A tween of a number.");
}

void RegisterColorTweener(lua::State& s) {
    RegisterValueTweener<engine::Color>(s, "ColorTweener", "A tween of a colour.");
}

void RegisterVector3Tweener(lua::State& s) {
    RegisterValueTweener<engine::Vector3>(s, "Vector3Tweener", "A tween of a 3D vector.");
}

void RegisterPathTweener(lua::State& s) {
    using engine::PathTweener;
    // No From(value) is added here, so the base's From forms are not hidden and need no second
    // registration.
    lua::Class<PathTweener>(s, "PathTweener",
                            "Moves a transform through 3D points at an even speed.")
        .Base<engine::Tweener>()
        .Property("waypoints", &PathTweener::waypoints, "The points, in order.")
        .Property("PathLength", &PathTweener::PathLength, "Length of the path, once started.");
}

void RegisterVector2Tweener(lua::State& s) {
    RegisterValueTweener<engine::Vector2>(s, "Vector2Tweener", "A tween of a 2D vector.");
}

void RegisterRotationTweener(lua::State& s) {
    using engine::RotationTweener;
    // The angle members go out as startValue and endValue, the names the value tweeners use, so
    // scripts read both kinds alike.
    lua::Class<RotationTweener>(s, "RotationTweener", "Turns a transform towards Euler angles.")
        .Base<engine::Tweener>()
        .Property("mode", &RotationTweener::mode, "How it turns.")
        .Property("startValue", &RotationTweener::startAngles, "Angles at start, once started.")
        .Property("endValue", &RotationTweener::endAngles, "Angles at the end, once started.");
}

}  // namespace host
