#pragma once

#include "engine/ui/Mask.h"

namespace host {

// A mask whose rectangle is a hole for pointer hits: while it is active and enabled, the
// graphics of its object and below it are hit only outside its rectangle, so a press inside
// reaches what lies behind. It clips drawing as any mask does.
class InvertMask : public engine::Mask {
  public:
    bool IsRaycastLocationValid(engine::Vector2 sp,
                                const engine::Camera* eventCamera) const override;
};

}  // namespace host
