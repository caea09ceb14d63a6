/*
 * Creates ready-made tweens for transforms, graphics, sprites and canvas groups, and controls
 * running ones in bulk. Plain properties go through Shortcut, which wraps a getter and a setter,
 * ties the tween to its component and hands it to the current TweenManager; rotations, paths and
 * sequences have their own classes and go through Manage. The returned pointer lets the caller set
 * easing, loops and callbacks. The control functions pick tweens by target or id through Control
 * and return how many matched.
 */
#include "engine/tween/Tweens.h"

#include <type_traits>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// A tween of a component's value through a handle, targeting the component. The tween checks
// the target before each render, so the handle is never followed to a destroyed object.
template <class T, class C, class Get, class SetFn>
std::shared_ptr<ValueTweener<T>> Shortcut(C* component, T to, float duration, Get get, SetFn set) {
    // The lambdas hold this handle by value and outlive the call. The component must not be null:
    // SetTarget would then record no target, the check before each render would be off, and the
    // getter would follow an empty handle.
    const Ref<C> ref(component);
    auto tween = std::make_shared<ValueTweener<T>>([ref, get] { return get(*ref); },
                                                   [ref, set](const T& v) { set(*ref, v); },
                                                   std::move(to), duration);
    tween->SetTarget(component);
    // The manager's list shares ownership, so the tween plays on even if the caller drops the
    // returned pointer.
    TweenManager::Current().Add(tween);
    return tween;
}

// Works for any component with color() and SetColor(). The setter reads the color afresh on each
// render and replaces only alpha, so red, green and blue changed meanwhile by other code are kept.
// A color tween on the same component writes alpha too, and whichever renders later in the frame
// decides it.
template <class C>
std::shared_ptr<FloatTweener> FadeColor(C* component, float to, float duration) {
    return Shortcut<float>(
        component, to, duration, [](const C& c) { return c.color().a; },
        [](C& c, float a) {
            engine::Color color = c.color();
            color.a = a;
            c.SetColor(color);
        });
}

// Key is either a target pointer or a string_view. The branch is chosen at compile time, because
// ForId and ForTarget take different types and the unused call would not compile. A null target or
// an empty id matches nothing and gives 0. Matches are collected before the action runs, so
// callbacks may add or kill tweens meanwhile; one killed that way still counts.
template <class Key>
int Control(const Key& key, const TweenManager::Action& action) {
    TweenManager& manager = TweenManager::Current();
    if constexpr (std::is_same_v<Key, std::string_view>)
        return manager.ForId(key, action);
    else
        return manager.ForTarget(key, action);
}

}  // namespace

std::shared_ptr<Vector3Tweener> Tweens::Move(Transform* transform, Vector3 to, float duration) {
    return Shortcut<Vector3>(
        transform, to, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}

std::shared_ptr<Vector3Tweener> Tweens::LocalMove(Transform* transform, Vector3 to,
                                                  float duration) {
    return Shortcut<Vector3>(
        transform, to, duration, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
}

std::shared_ptr<Vector3Tweener> Tweens::Scale(Transform* transform, Vector3 to, float duration) {
    return Shortcut<Vector3>(
        transform, to, duration, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

// The target rotation comes as a Vector3, and mode is passed on to RotationTweener. The last
// argument is the one thing that differs from LocalRotate, which passes true.
std::shared_ptr<RotationTweener> Tweens::Rotate(Transform* transform, Vector3 to, float duration,
                                                RotateMode mode) {
    return Manage(std::make_shared<RotationTweener>(transform, to, duration, mode, false));
}

std::shared_ptr<RotationTweener> Tweens::LocalRotate(Transform* transform, Vector3 to,
                                                     float duration, RotateMode mode) {
    return Manage(std::make_shared<RotationTweener>(transform, to, duration, mode, true));
}

// The waypoints are taken by value and moved on, so the caller's own list is not tied to the
// tween.
std::shared_ptr<PathTweener> Tweens::Path(Transform* transform, std::vector<Vector3> waypoints,
                                          float duration, bool local) {
    return Manage(std::make_shared<PathTweener>(transform, std::move(waypoints), duration, local));
}

// The type is written engine::Color because inside members of Tweens the plain name Color means
// this function.
std::shared_ptr<ColorTweener> Tweens::Color(Graphic* graphic, engine::Color to, float duration) {
    return Shortcut<engine::Color>(
        graphic, to, duration, [](const Graphic& g) { return g.color(); },
        [](Graphic& g, const engine::Color& c) { g.SetColor(c); });
}

std::shared_ptr<FloatTweener> Tweens::Fade(Graphic* graphic, float to, float duration) {
    return FadeColor(graphic, to, duration);
}

std::shared_ptr<ColorTweener> Tweens::Color(SpriteRenderer* sprite, engine::Color to,
                                            float duration) {
    return Shortcut<engine::Color>(
        sprite, to, duration, [](const SpriteRenderer& s) { return s.color(); },
        [](SpriteRenderer& s, const engine::Color& c) { s.SetColor(c); });
}

std::shared_ptr<FloatTweener> Tweens::Fade(SpriteRenderer* sprite, float to, float duration) {
    return FadeColor(sprite, to, duration);
}

// Changes the group's own alpha and not the colors of any graphic, so it can run beside a Fade on
// a Graphic without both writing the same value.
std::shared_ptr<FloatTweener> Tweens::Fade(CanvasGroup* group, float to, float duration) {
    return Shortcut<float>(
        group, to, duration, [](const CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

// A new sequence has a duration of 0. If it is still empty at its first render, it is at its end
// at once and auto-kill ends it, so fill it before the manager next steps.
std::shared_ptr<engine::Sequence> Tweens::Sequence() {
    return Manage(std::make_shared<engine::Sequence>());
}

// With complete set, each tween first renders its end and fires OnComplete, then OnKill. Endless
// tweens have no end and are killed where they stand. Killed tweens leave the manager's list at
// the end of its next step.
int Tweens::Kill(const Object* target, bool complete) {
    return Control(target, [complete](Tween& t) { t.Kill(complete); });
}
int Tweens::Kill(std::string_view id, bool complete) {
    return Control(id, [complete](Tween& t) { t.Kill(complete); });
}
// Also reaches tweens that have neither a target nor an id.
int Tweens::KillAll(bool complete) {
    return TweenManager::Current().ForAll([complete](Tween& t) { t.Kill(complete); });
}
// Keeps the position and the place in the list, so Play goes on from the same point.
int Tweens::Pause(const Object* target) {
    return Control(target, [](Tween& t) { t.Pause(); });
}
int Tweens::Pause(std::string_view id) {
    return Control(id, [](Tween& t) { t.Pause(); });
}
int Tweens::Play(const Object* target) {
    return Control(target, [](Tween& t) { t.Play(); });
}
int Tweens::Play(std::string_view id) {
    return Control(id, [](Tween& t) { t.Play(); });
}
// Finds only tweens that are still alive, so one that should be replayed after its end needs
// SetAutoKill(false). The delay runs again, but Startup does not, since started_ stays set.
int Tweens::Restart(const Object* target) {
    return Control(target, [](Tween& t) { t.Restart(); });
}
int Tweens::Restart(std::string_view id) {
    return Control(id, [](Tween& t) { t.Restart(); });
}
// Leaves the tweens paused at their start, so they need Play to move again.
int Tweens::Rewind(const Object* target) {
    return Control(target, [](Tween& t) { t.Rewind(); });
}
int Tweens::Rewind(std::string_view id) {
    return Control(id, [](Tween& t) { t.Rewind(); });
}
// Endless tweens are left as they are but still count in the result. Those with auto-kill on are
// killed once they reach their end.
int Tweens::Complete(const Object* target) {
    return Control(target, [](Tween& t) { t.Complete(); });
}
int Tweens::Complete(std::string_view id) {
    return Control(id, [](Tween& t) { t.Complete(); });
}
// Time counts from the end of the delay and runs across loops: 2.5 with loops of 1 second lands
// halfway through the third. Without andPlay the tweens stay paused there.
int Tweens::Goto(const Object* target, float seconds, bool andPlay) {
    return Control(target, [=](Tween& t) { t.Goto(seconds, andPlay); });
}
int Tweens::Goto(std::string_view id, float seconds, bool andPlay) {
    return Control(id, [=](Tween& t) { t.Goto(seconds, andPlay); });
}

}  // namespace engine
