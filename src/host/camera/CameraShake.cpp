/*
 * Lays a fading random offset on the object's local position once per LateUpdate. Each frame first
 * takes the previous offset away, then reads the bare position and writes it back with a new
 * offset, so offsets don't pile up. Shake only sets the state; the first offset comes with the
 * next LateUpdate.
 */
#include "host/camera/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace host {

void CameraShake::Shake(float duration, float strength, bool unscaled) {
    // Written as negated comparisons so that NaN also stops the shake.
    if (!(duration > 0) || !(strength > 0)) {
        Stop();
        return;
    }
    duration_ = duration;
    strength_ = strength;
    unscaled_ = unscaled;
    elapsed_ = 0;
    shaking_ = true;
}

void CameraShake::Stop() {
    TakeOffsetAway();
    shaking_ = false;
}

void CameraShake::OnDisable() {
    Stop();
}

void CameraShake::LateUpdate() {
    if (!shaking_) return;
    elapsed_ += unscaled_ ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // Comes before the end test, so the last frame leaves no offset behind.
    TakeOffsetAway();
    if (elapsed_ >= duration_) {
        shaking_ = false;
        return;
    }
    // With strength 0.5 and duration 2, the reach at 0.5 seconds is 0.5 * 0.75 = 0.375.
    float reach = strength_ * (1.0f - elapsed_ / duration_);
    // Drawn in two statements because the evaluation order of call arguments is unspecified; x
    // takes the first number.
    float x = NextSpread();
    float y = NextSpread();
    offset_ = engine::Vector3(x, y, 0) * reach;
    base_ = transform()->localPosition();
    written_ = base_ + offset_;
    transform()->SetLocalPosition(written_);
}

void CameraShake::TakeOffsetAway() {
    if (offset_ == engine::Vector3::zero()) return;
    engine::Transform* t = transform();
    // If something else moved the object, only the offset is subtracted: base 1 and offset 0.25
    // give 1.25, a mover adding 2 makes it 3.25, and 3 remains.
    t->SetLocalPosition(t->localPosition() == written_ ? base_ : t->localPosition() - offset_);
    offset_ = engine::Vector3::zero();
}

// A number in [-1, 1).
float CameraShake::NextSpread() {
    return static_cast<float>(engine::Random::NextUInt()) * (2.0f / 4294967296.0f) - 1.0f;
}

}  // namespace host
