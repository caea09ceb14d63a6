#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball around the centre. It stays round under any scale: its radius grows by the largest
// scale of the three axes.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    Shape worldShape() const override;
};

}  // namespace engine
