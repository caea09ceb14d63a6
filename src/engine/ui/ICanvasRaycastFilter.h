#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// Decides whether a pointer at screen point `sp` may hit the graphics of its object and its
// descendants (a camera of none: a screen-space overlay canvas).
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 sp, const Camera* eventCamera) const = 0;
};

}  // namespace engine
