/*
 * Gives scripts a class of static functions that create tweens and control them by target object
 * or by id. The work is done in engine::Tweens and no state is kept here: the lambdas only adapt a
 * call's shape, by choosing an overload, leaving out an optional argument or wrapping a callback.
 * A Lua name with several forms is registered once per form, to be told apart by the arguments.
 * Two templates cover the patterns that repeat: value tweens through a getter and setter, and
 * controls that take just a target or an id.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectOffset.h"
#include "host/script/EngineHandles.h"
#include "host/script/TweenLua.h"
#include "lua/Callback.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

using engine::Tweens;

// To for one value type: the Lua getter and setter cross through their callback shapes.
template <class T, class B>
void AddTo(B& builder, const char* name) {
    // The getter must produce a T and the setter accept one, as must the end value, so T alone
    // decides how the numbers or structures of the script are converted.
    builder.Static(name,
                   [](std::function<T()> get, std::function<void(T)> set, T end, float duration) {
                       // The script's setter takes its value by copy while the engine passes a
                       // const reference; the inner lambda bridges the two and owns the setter for
                       // as long as the engine holds it. The result is converted to the base
                       // Tweener pointer, which gives the function the same return type for each
                       // T.
                       return std::shared_ptr<engine::Tweener>(Tweens::To<T>(
                           std::move(get), [set = std::move(set)](const T& v) { set(v); },
                           std::move(end), duration));
                   },
                   {"Tweens a value through a getter and a setter.",
                    {"getter", "setter", "endValue", "duration"}});
}

template <class B>
void AddControl(B& b, const char* name, int (*byTarget)(const engine::Object*),
                int (*byId)(std::string_view), const char* what) {
    // The function pointer is captured by value, since the registered lambda outlives this call.
    // Its int result is passed on to the script.
    b.Static(name, [byTarget](engine::Object* target) { return byTarget(target); },
             {what, {"target"}});
    // The id arrives as an owned string and is viewed only for the length of the call, so a byId
    // function that wants to keep it must copy it.
    b.Static(name, [byId](const std::string& id) { return byId(id); }, {what, {"id"}});
}

}  // namespace

void RegisterTweens(lua::State& s) {
    using engine::Transform;
    using engine::Vector3;
    auto b = lua::Class<Tweens>(s, "Tweens", "Makes and controls tweens.");
    // Each value type has its own name because the arguments cannot settle the type: an end value
    // of 5 would suit float, double and the integer types alike. The plain To is the float one.
    AddTo<float>(b, "To");
    AddTo<double>(b, "ToDouble");
    AddTo<int32_t>(b, "ToInt");
    AddTo<int64_t>(b, "ToLong");
    AddTo<uint32_t>(b, "ToUInt");
    AddTo<uint64_t>(b, "ToULong");
    AddTo<std::string>(b, "ToString");
    AddTo<engine::Color>(b, "ToColor");
    AddTo<engine::Quaternion>(b, "ToQuaternion");
    AddTo<engine::Rect>(b, "ToRect");
    AddTo<engine::RectOffset>(b, "ToRectOffset");
    AddTo<engine::Vector2>(b, "ToVector2");
    AddTo<Vector3>(b, "ToVector3");
    AddTo<engine::Vector4>(b, "ToVector4");
    // Functions whose full signature suits scripts are registered by pointer. A pointer does not
    // carry default arguments, so the three-argument Rotate and LocalRotate need lambdas that
    // leave the mode to the engine, beside the four-argument forms that take it.
    b.Static("Move", &Tweens::Move, {"Moves a transform.", {"transform", "endValue", "duration"}})
        .Static("LocalMove", &Tweens::LocalMove,
                {"Moves a transform in its parent.", {"transform", "endValue", "duration"}})
        .Static("Scale", &Tweens::Scale,
                {"Scales a transform.", {"transform", "endValue", "duration"}})
        .Static("Rotate",
                [](Transform* t, Vector3 to, float d) { return Tweens::Rotate(t, to, d); },
                {"Turns a transform the short way.", {"transform", "endValue", "duration"}})
        .Static("Rotate", &Tweens::Rotate,
                {"Turns a transform.", {"transform", "endValue", "duration", "mode"}})
        .Static("LocalRotate",
                [](Transform* t, Vector3 to, float d) { return Tweens::LocalRotate(t, to, d); },
                {"Turns a transform in its parent the short way.",
                 {"transform", "endValue", "duration"}})
        .Static("LocalRotate", &Tweens::LocalRotate,
                {"Turns a transform in its parent.", {"transform", "endValue", "duration", "mode"}})
        .Static("Path",
                [](Transform* t, std::vector<Vector3> points, float d) {
                    return Tweens::Path(t, std::move(points), d);
                },
                {"Moves a transform through points.", {"transform", "waypoints", "duration"}})
        .Static("LocalPath",
                [](Transform* t, std::vector<Vector3> points, float d) {
                    // The trailing true is the whole difference from Path above: it makes the
                    // engine take the points in the parent's space.
                    return Tweens::Path(t, std::move(points), d, true);
                },
                {"Moves a transform through points in its parent.",
                 {"transform", "waypoints", "duration"}})
        .Static("Color",
                [](engine::Graphic* g, engine::Color c, float d) { return Tweens::Color(g, c, d); },
                {"Tints a graphic.", {"graphic", "endValue", "duration"}})
        .Static("Color",
                [](engine::SpriteRenderer* r, engine::Color c, float d) {
                    // Color and Fade have one form per kind of object, and the type of the first
                    // parameter picks the engine overload.
                    return Tweens::Color(r, c, d);
                },
                {"Tints a sprite renderer.", {"sprite", "endValue", "duration"}})
        .Static("Fade", [](engine::Graphic* g, float a, float d) { return Tweens::Fade(g, a, d); },
                {"Fades a graphic.", {"graphic", "endValue", "duration"}})
        .Static("Fade",
                [](engine::SpriteRenderer* r, float a, float d) { return Tweens::Fade(r, a, d); },
                {"Fades a sprite renderer.", {"sprite", "endValue", "duration"}})
        .Static("Fade",
                [](engine::CanvasGroup* g, float a, float d) { return Tweens::Fade(g, a, d); },
                {"Fades a canvas group.", {"group", "endValue", "duration"}})
        .Static("Sequence", &Tweens::Sequence, "A new empty sequence, playing.");
    // With the one-argument forms added below, Kill has four: by target or by id, each with or
    // without the complete flag.
    b.Static("Kill", [](engine::Object* t, bool c) { return Tweens::Kill(t, c); },
             {"Kills the target's tweens, at their end when complete.", {"target", "complete"}});
    b.Static("Kill", [](const std::string& id, bool c) { return Tweens::Kill(id, c); },
             {"Kills the tweens with the id, at their end when complete.", {"id", "complete"}});
    b.Static(
        "KillAll", [] { return Tweens::KillAll(); }, "Kills every tween.");
    // Kill is wrapped, unlike the controls after it, because AddControl needs pointers to
    // one-argument functions. Lambdas without captures convert to such pointers and call Kill
    // without the flag.
    AddControl(
        b, "Kill", [](const engine::Object* t) { return Tweens::Kill(t); },
        [](std::string_view id) { return Tweens::Kill(id); }, "Kills tweens.");
    // The same overloaded name is passed twice: AddControl's parameter types select the target
    // version first and the id version second. This compiles only while both versions take that
    // single argument and return int.
    AddControl(b, "Pause", &Tweens::Pause, &Tweens::Pause, "Pauses tweens.");
    AddControl(b, "Play", &Tweens::Play, &Tweens::Play, "Plays tweens.");
    AddControl(b, "Restart", &Tweens::Restart, &Tweens::Restart, "Restarts tweens.");
    AddControl(b, "Rewind", &Tweens::Rewind, &Tweens::Rewind, "Rewinds tweens.");
    AddControl(b, "Complete", &Tweens::Complete, &Tweens::Complete, "Completes tweens.");
    // Goto takes a time and a play flag as well, which AddControl's one-argument shape cannot
    // hold, so its two forms are written out. Neither lambda gives andPlay a default.
    b.Static("Goto",
             [](engine::Object* t, float at, bool play) { return Tweens::Goto(t, at, play); },
             {"Sends the target's tweens to a time.", {"target", "to", "andPlay"}});
    b.Static("Goto",
             [](const std::string& id, float at, bool play) { return Tweens::Goto(id, at, play); },
             {"Sends the tweens with the id to a time.", {"id", "to", "andPlay"}});
}

}  // namespace host
