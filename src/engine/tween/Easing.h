#pragma once

#include "engine/tween/Ease.h"

namespace engine {

// The easing curves, evaluated at `time` of `duration` seconds. overshootOrAmplitude is the back
// curves' overshoot and the elastic curves' amplitude; period is the elastic curves' period
// (0 picks a default share of the duration). Custom has no curve here and reads as Linear.
class Easing {
  public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    static float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude,
                          float period);
};

}  // namespace engine
