#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

// What a view-projection matrix takes into clip space: the six planes of its clip volume. The
// render phase skips renderers whose bounds lie wholly outside a camera's.
class ViewVolume {
  public:
    explicit ViewVolume(const Matrix4x4& viewProjection);

    // True when, for some plane, even the box's corner farthest inside it is behind it. A box
    // near a corner of the volume may be outside it and still not excluded.
    bool Excludes(const Bounds& box) const;

  private:
    // A point p is inside all when each plane's (x, y, z) . p + w is at least 0.
    std::array<Vector4, 6> planes_;
};

}  // namespace engine
