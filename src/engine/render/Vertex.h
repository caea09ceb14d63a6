#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One vertex as renderers hand it to the render phase: a world-space position, a texture
// coordinate and a colour of 8 bits a channel. The layout is the GPU's: keep it packed.
struct Vertex {
    Vector3 position;
    Vector2 uv;
    uint8_t r = 255, g = 255, b = 255, a = 255;

    void SetColor(const Color& c);
};

static_assert(sizeof(Vertex) == 24);

}  // namespace engine
