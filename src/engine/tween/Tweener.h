#pragma once

#include "engine/tween/Tween.h"

namespace engine {

// A tween of one value (as opposed to a sequence of tweens).
class Tweener : public Tween {
  public:
    // Plays from the end value to the value found at start; relative reads the end value as an
    // offset from it.
    Tweener& From(bool isRelative = false) {
        from_ = true;
        SetRelative(isRelative);
        return *this;
    }

  protected:
    using Tween::Tween;
};

}  // namespace engine
