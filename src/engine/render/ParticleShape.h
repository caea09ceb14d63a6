#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class ParticleRandom;

// Where a particle system's particles start and which way they fly, in the system's local
// space: the cone opens along +z from a disc of `radius` in the xy plane; the sphere and the
// circle (in the xy plane) send particles outwards from their centre; the box (of size `scale`)
// sends them along +z; the edge is a line of length 2 x `radius` along x sending them along +y.
// `position` and `rotation` (degrees) move and turn the shape within the system.
struct ParticleShape {
    enum class Type { Sphere = 0, Cone = 4, Box = 5, Circle = 10, Edge = 12 };

    bool enabled = true;
    Type shapeType = Type::Cone;
    float angle = 25.0f;  // degrees, the cone's half opening
    float radius = 1.0f;
    // The emitting part of the radius, from the surface inwards: 0 the surface only, 1 the whole.
    float radiusThickness = 1.0f;
    float arc = 360.0f;  // degrees of the circle, cone and sphere used
    Vector3 scale = Vector3::one();
    Vector3 position;
    Vector3 rotation;

    // A start point and a unit direction; disabled, the centre and +z.
    void Sample(ParticleRandom& random, Vector3& point, Vector3& direction) const;
};

}  // namespace engine
