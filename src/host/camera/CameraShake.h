#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace host {

// Shakes its object across x and y of its parent's space by a strength that falls linearly to
// nothing over the duration. The shake is an offset laid on top of the object's own position
// after every Update, so whatever moves the object meanwhile is kept; when the shake ends, is
// stopped or the component is disabled, exactly that offset is taken away again. The offsets
// come from the engine's random source, so a fixed seed repeats a shake.
class CameraShake : public engine::Behaviour {
  public:
    // Starts a shake, replacing one under way; a duration or strength of 0 or less stops it.
    void Shake(float duration, float strength, bool unscaled = false);
    void Stop();
    bool isShaking() const { return shaking_; }

    void LateUpdate() override;
    void OnDisable() override;

  private:
    void TakeOffsetAway();
    float NextSpread();

    bool shaking_ = false;
    bool unscaled_ = false;
    float duration_ = 0;
    float strength_ = 0;
    float elapsed_ = 0;
    engine::Vector3 offset_;
    // The position without the offset, and the one last written with it: while nobody else moves
    // the object, taking the offset away gives back its own position bit for bit.
    engine::Vector3 base_;
    engine::Vector3 written_;
};

}  // namespace host
