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

    // Grows the box to hold `point`.
    void Encapsulate(const Vector3& point) {
        Vector3 low = Vector3::Min(min(), point);
        Vector3 high = Vector3::Max(max(), point);
        center = (low + high) * 0.5f;
        extents = (high - low) * 0.5f;
    }
};

}  // namespace engine
