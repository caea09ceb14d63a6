#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box in world space: its centre and half its size on each axis.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
};

}  // namespace engine
