/*
 * Turns a transform by interpolating Euler angles. Startup records the starting rotation and
 * settles both end angles according to the mode, and Apply computes each rotation afresh from
 * those values, so errors do not build up over frames. In the Add modes the angles are an extra
 * turn combined with the starting rotation.
 */
#include "engine/tween/RotationTweener.h"

#include <cmath>

namespace engine {
namespace {

// The same angle brought into (-180, 180] from `reference`.
float Nearest(float reference, float angle) {
    // From 350 to 10 the remainder is -340, which becomes 20, so the result is 370 and the turn
    // goes 20 degrees forward.
    float delta = std::fmod(angle - reference, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return reference + delta;
}

bool Adds(RotateMode mode) {
    return mode == RotateMode::WorldAxisAdd || mode == RotateMode::LocalAxisAdd;
}

}  // namespace

RotationTweener::RotationTweener(Transform* transform, Vector3 endAngles, float duration,
                                 RotateMode mode, bool local)
    : Tweener(duration), transform_(transform), end_(endAngles), mode_(mode), local_(local) {
    SetTarget(transform);
}

Quaternion RotationTweener::Current() const {
    return local_ ? transform_->localRotation() : transform_->rotation();
}

void RotationTweener::Set(const Quaternion& rotation) const {
    if (local_)
        transform_->SetLocalRotation(rotation);
    else
        transform_->SetRotation(rotation);
}

void RotationTweener::Startup() {
    startRotation_ = Current();
    if (Adds(mode_)) {
        startAngles_ = Vector3::zero();
        toAngles_ = end_;
        // A from tween begins with the full extra turn and unwinds to the starting rotation.
        if (from_) std::swap(startAngles_, toAngles_);
        return;
    }
    const Vector3 current = startRotation_.eulerAngles();
    Vector3 target = relative() ? current + end_ : end_;
    if (mode_ == RotateMode::Fast)
        target = {Nearest(current.x, target.x), Nearest(current.y, target.y),
                  Nearest(current.z, target.z)};
    startAngles_ = from_ ? target : current;
    toAngles_ = from_ ? current : target;
}

float RotationTweener::ChangeMagnitude() const {
    return (toAngles_ - startAngles_).magnitude();
}

void RotationTweener::Apply(float eased, int loop, float, bool) {
    const Vector3 change = toAngles_ - startAngles_;
    // Each whole loop adds the change once more: from 0 to 90, loop 2 at 0.5 gives 225.
    const Vector3 angles = startAngles_ + change * (static_cast<float>(loop) + eased);
    if (!Adds(mode_)) {
        Set(Quaternion::Euler(angles));
        return;
    }
    const Quaternion turn = Quaternion::Euler(angles);
    // The order decides the axes: a turn on the right acts about the object's own axes, on the
    // left about the outer ones.
    Set(mode_ == RotateMode::LocalAxisAdd ? startRotation_ * turn : turn * startRotation_);
}

}  // namespace engine
