#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Color32.h"

namespace engine {

// One vertex of an interface mesh, in the graphic's local space.
struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
};

}  // namespace engine
