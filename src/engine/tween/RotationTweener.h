/*
 * Declares a tween that turns a transform, in local or outer space, from angles that Startup
 * settles to the end.
 */
#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Turns a transform towards Euler angles (degrees), in the way its RotateMode says.
class RotationTweener : public Tweener {
  public:
    RotationTweener(Transform* transform, Vector3 endAngles, float duration, RotateMode mode,
                    bool local);

    RotateMode mode() const { return mode_; }
    const Vector3& startAngles() const { return startAngles_; }
    // The settled end, not the angles passed in, so it means something only after Startup. In Fast
    // mode it can pass 360, as 370 for 10 when starting from 350.
    const Vector3& endAngles() const { return toAngles_; }

  protected:
    void Startup() override;
    float ChangeMagnitude() const override;
    void Apply(float eased, int loop, float loopTime, bool fireCallbacks) override;

  private:
    Quaternion Current() const;
    void Set(const Quaternion& rotation) const;

    Ref<Transform> transform_;
    Vector3 end_;
    RotateMode mode_;
    bool local_;
    Quaternion startRotation_;
    Vector3 startAngles_;
    Vector3 toAngles_;
};

}  // namespace engine
