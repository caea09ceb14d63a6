#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Layout code runs the same steps on both axes: 0 is x (horizontal), 1 is y (vertical).
inline float OnAxis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

inline Vector2 WithAxis(Vector2 v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
    return v;
}

}  // namespace engine
