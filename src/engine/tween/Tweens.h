/*
 * Static entry points in front of the current TweenManager. A factory builds a tweener, which
 * Manage registers with the manager and then returns as the same shared pointer, so the caller can
 * go on configuring or controlling it. The controls come in pairs, one finding tweens by target
 * object and one by string id. Work on the value itself happens later, in the tweener: it reads
 * its start value when it starts and writes through its setter as it plays.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/PathTweener.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class SpriteRenderer;
class Transform;

// Where tweens are made and controlled. Every tween made here plays from the next frame on the
// running engine's TweenManager; the shortcuts target their object, so they die with it.
class Tweens {
  public:
    // The getter is first called in ValueTweener's Startup, not here, and no target is set on the
    // tween. Whatever the two callbacks capture must therefore outlive the tween, or the tween
    // must be killed first.
    template <class T>
    static std::shared_ptr<ValueTweener<T>> To(typename ValueTweener<T>::Getter getter,
                                               typename ValueTweener<T>::Setter setter, T endValue,
                                               float duration) {
        // endValue is the goal itself, or an offset once the tween is made relative: with 3 found
        // at start and an endValue of 5, it ends at 5, or at 8 when relative.
        return Manage(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter),
                                                        std::move(endValue), duration));
    }

    static std::shared_ptr<Vector3Tweener> Move(Transform* transform, Vector3 to, float duration);
    static std::shared_ptr<Vector3Tweener> LocalMove(Transform* transform, Vector3 to,
                                                     float duration);
    static std::shared_ptr<Vector3Tweener> Scale(Transform* transform, Vector3 to, float duration);
    static std::shared_ptr<RotationTweener> Rotate(Transform* transform, Vector3 to, float duration,
                                                   RotateMode mode = RotateMode::Fast);
    static std::shared_ptr<RotationTweener> LocalRotate(Transform* transform, Vector3 to,
                                                        float duration,
                                                        RotateMode mode = RotateMode::Fast);
    static std::shared_ptr<PathTweener> Path(Transform* transform, std::vector<Vector3> waypoints,
                                             float duration, bool local = false);
    // The type is written engine::Color because the functions named Color hide it inside this
    // class; Sequence below needs the same.
    static std::shared_ptr<ColorTweener> Color(Graphic* graphic, engine::Color to, float duration);
    static std::shared_ptr<FloatTweener> Fade(Graphic* graphic, float to, float duration);
    static std::shared_ptr<ColorTweener> Color(SpriteRenderer* sprite, engine::Color to,
                                               float duration);
    static std::shared_ptr<FloatTweener> Fade(SpriteRenderer* sprite, float to, float duration);
    static std::shared_ptr<FloatTweener> Fade(CanvasGroup* group, float to, float duration);
    static std::shared_ptr<engine::Sequence> Sequence();

    // Control by target or id; each returns how many top-level tweens it reached.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const Object* target);
    static int Pause(std::string_view id);
    static int Play(const Object* target);
    static int Play(std::string_view id);
    static int Restart(const Object* target);
    static int Restart(std::string_view id);
    static int Rewind(const Object* target);
    static int Rewind(std::string_view id);
    static int Complete(const Object* target);
    static int Complete(std::string_view id);
    static int Goto(const Object* target, float seconds, bool andPlay = false);
    static int Goto(std::string_view id, float seconds, bool andPlay = false);

  private:
    // Keeps the concrete tweener type, so the caller can still reach calls such as From. Those
    // return a plain reference, so store the pointer before chaining if the tween is to be held.
    template <class T>
    static std::shared_ptr<T> Manage(std::shared_ptr<T> tween) {
        TweenManager::Current().Add(tween);
        return tween;
    }
};

}  // namespace engine
