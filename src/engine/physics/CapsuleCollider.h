#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with round ends, `height` long from end to end along the object's x (0), y (1) or
// z (2) axis. Its height scales with that axis, its radius with the larger of the other two; a
// height below twice the radius makes it a ball.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Shape worldShape() const override;
};

}  // namespace engine
