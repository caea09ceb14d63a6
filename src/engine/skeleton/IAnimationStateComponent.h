#pragma once

#include <memory>

namespace engine {

class SkeletonAnimationState;

// What scripts ask of any component that plays skeletal animation, in the world or in the
// interface: its animation state, none before it has data.
class IAnimationStateComponent {
  public:
    virtual ~IAnimationStateComponent() = default;
    virtual std::shared_ptr<SkeletonAnimationState> GetAnimationState() = 0;
};

}  // namespace engine
