#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (in the object's own space) around the centre, turned and scaled with the
// object.
class BoxCollider : public Collider {
  public:
    Vector3 size = Vector3::one();

    Shape worldShape() const override;
};

}  // namespace engine
