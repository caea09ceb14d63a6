/*
 * Turns a float colour into a vertex's four bytes, clamped and rounded: 0.5 gives 127.5, stored as
 * 128.
 */
#include "engine/render/Vertex.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

void Vertex::SetColor(const Color& c) {
    r = Channel(c.r);
    g = Channel(c.g);
    b = Channel(c.b);
    a = Channel(c.a);
}

}  // namespace engine
