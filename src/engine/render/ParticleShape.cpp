/*
 * Draws a start point and a flight direction for one particle from a ParticleRandom. Sample works
 * in the shape's own axes, with the helpers picking the angle and the distance from the centre,
 * then turns both results by the rotation and moves the point. The number of random draws depends
 * on the shape type, so changing it shifts the draws that follow.
 */
#include "engine/render/ParticleShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/Quaternion.h"
#include "engine/render/ParticleRandom.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A distance from the centre that fills the emitting shell evenly in `dimensions`.
float ShellRadius(ParticleRandom& random, float radius, float thickness, int dimensions) {
    float inner = 1.0f - std::clamp(thickness, 0.0f, 1.0f);
    // Space grows with the distance to the power of `dimensions`, so the draw is even in that
    // power and the root undoes it. On a full disc u = 0.25 gives half the radius, which holds a
    // quarter of the area. With thickness 0, lo is 1 and the result is the radius itself.
    float lo = std::pow(inner, static_cast<float>(dimensions));
    float u = random.Range(lo, 1.0f);
    return radius * std::pow(u, 1.0f / static_cast<float>(dimensions));
}

float ArcAngle(ParticleRandom& random, float arcDegrees) {
    return random.Value() * std::clamp(arcDegrees, 0.0f, 360.0f) * kDegToRad;
}

Vector3 SphereDirection(ParticleRandom& random, float arcDegrees) {
    // Equal slices of z cover equal areas of a sphere, so an even z does not crowd the poles.
    float z = random.Range(-1.0f, 1.0f);
    float phi = ArcAngle(random, arcDegrees);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

void ParticleShape::Sample(ParticleRandom& random, Vector3& point, Vector3& direction) const {
    point = Vector3::zero();
    direction = Vector3::forward();
    if (!enabled) return;
    switch (shapeType) {
        case Type::Sphere:
            direction = SphereDirection(random, arc);
            point = direction * ShellRadius(random, radius, radiusThickness, 3);
            break;
        case Type::Circle: {
            float phi = ArcAngle(random, arc);
            direction = {std::cos(phi), std::sin(phi), 0.0f};
            point = direction * ShellRadius(random, radius, radiusThickness, 2);
            break;
        }
        case Type::Cone: {
            float phi = ArcAngle(random, arc);
            Vector3 radial{std::cos(phi), std::sin(phi), 0.0f};
            float r = ShellRadius(random, radius, radiusThickness, 2);
            point = radial * r;
            // Points on the rim fly at the full angle, the centre straight ahead.
            float tilt = std::clamp(angle, 0.0f, 90.0f) * kDegToRad * (radius > 0 ? r / radius : 1);
            direction = radial * std::sin(tilt) + Vector3::forward() * std::cos(tilt);
            break;
        }
        case Type::Box:
            point = {random.Range(-0.5f, 0.5f) * scale.x, random.Range(-0.5f, 0.5f) * scale.y,
                     random.Range(-0.5f, 0.5f) * scale.z};
            break;
        case Type::Edge:
            point = {random.Range(-radius, radius), 0.0f, 0.0f};
            direction = Vector3::up();
            break;
    }
    // Turned before `position` is added, so the rotation is about the shape's own centre.
    if (rotation != Vector3::zero()) {
        Quaternion turn = Quaternion::Euler(rotation);
        point = turn * point;
        direction = turn * direction;
    }
    point += position;
}

}  // namespace engine
