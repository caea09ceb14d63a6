#pragma once

#include <utility>
#include <vector>

#include "engine/anim/Keyframe.h"

namespace engine {

// Keys in rising time order, evaluated as cubic Hermite segments from each key's out tangent to
// the next one's in tangent; a step curve holds each key's value until the next key. Before the
// first key and after the last the end values hold; a time that is not a number gives the first.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, bool step) : keys_(std::move(keys)), step_(step) {}

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool step() const { return step_; }

  private:
    std::vector<Keyframe> keys_;
    bool step_ = false;
};

}  // namespace engine
