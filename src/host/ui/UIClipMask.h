#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace host {

// Publishes its rectangle to every shader each frame, so that effects can clip to it: the
// global values "_CornerMinX", "_CornerMinY" (bottom-left world corner), "_CornerMaxX",
// "_CornerMaxY" (top-right) and "_UnscaleTime" (unscaled seconds since start). The values are
// global: with several clip masks, the last one to update in a frame wins.
class UIClipMask : public engine::Behaviour {
  public:
    void Awake() override;
    void Update() override;

  private:
    // Bottom-left, top-left, top-right, bottom-right; reused every frame.
    std::array<engine::Vector3, 4> corners_{};
};

}  // namespace host
