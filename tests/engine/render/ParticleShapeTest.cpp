/*
 * Draws 500 seeded samples from each emitter shape in a table and checks every start point and
 * direction against that shape's own rule. A row pairs a setter, which changes a default
 * ParticleShape, with a predicate over what Sample returns. One test walks the rows, so covering
 * another shape or setting takes a new row and no new test code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/render/ParticleRandom.h"
#include "engine/render/ParticleShape.h"

namespace {

using engine::ParticleShape;
using engine::Vector3;
using Type = ParticleShape::Type;

struct ShapeCase {
    const char* name;
    std::function<void(ParticleShape&)> set;
    // Whether a start point and direction belong to the shape.
    std::function<bool(const Vector3& point, const Vector3& direction)> holds;
};

// The tolerance is absolute, which suits the values compared here: they lie between 1 and 10.
bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-4f;
}

const ShapeCase kShapes[] = {
    {"sphere: inside the radius, flying outwards",
     [](ParticleShape& s) { s.shapeType = Type::Sphere, s.radius = 2.0f; },
     [](const Vector3& p, const Vector3& d) {
         // With a unit direction, a dot product above 0.999 allows about 2.5 degrees off the line
         // from the centre through the point.
         return p.magnitude() <= 2.0f + 1e-4f && Near(d.magnitude(), 1.0f) &&
                Vector3::Dot(p.normalized(), d) > 0.999f;
     }},
    {"sphere of thickness 0: on the surface",
     [](ParticleShape& s) { s.shapeType = Type::Sphere, s.radius = 2.0f, s.radiusThickness = 0; },
     [](const Vector3& p, const Vector3&) { return Near(p.magnitude(), 2.0f); }},
    {"circle: in the xy plane, flying outwards",
     [](ParticleShape& s) { s.shapeType = Type::Circle, s.radius = 1.5f; },
     [](const Vector3& p, const Vector3& d) {
         return p.z == 0.0f && d.z == 0.0f && p.magnitude() <= 1.5f + 1e-4f &&
                Vector3::Dot(p.normalized(), d) > 0.999f;
     }},
    {"circle of a quarter arc: x and y not negative",
     [](ParticleShape& s) { s.shapeType = Type::Circle, s.arc = 90.0f; },
     [](const Vector3& p, const Vector3&) { return p.x >= -1e-6f && p.y >= -1e-6f; }},
    {"cone: from the base disc, within its angle of +z",
     [](ParticleShape& s) { s.shapeType = Type::Cone, s.angle = 30.0f, s.radius = 1.0f; },
     [](const Vector3& p, const Vector3& d) {
         // cos 30 degrees is about 0.866; a direction tilted further from +z has a smaller z and
         // fails.
         return p.z == 0.0f && p.magnitude() <= 1.0f + 1e-4f && Near(d.magnitude(), 1.0f) &&
                d.z >= std::cos(30.0f * 3.14159265f / 180.0f) - 1e-4f;
     }},
    {"box: inside its size, flying along +z",
     [](ParticleShape& s) {
         // The scale gives full widths, so the limits below are half of it: 1, 2 and 3. Three
         // different sizes make swapped axes fail.
         s.shapeType = Type::Box, s.scale = {2.0f, 4.0f, 6.0f};
     },
     [](const Vector3& p, const Vector3& d) {
         return std::fabs(p.x) <= 1.0f && std::fabs(p.y) <= 2.0f && std::fabs(p.z) <= 3.0f &&
                d == Vector3::forward();
     }},
    {"edge: on the x axis, flying up",
     [](ParticleShape& s) { s.shapeType = Type::Edge, s.radius = 3.0f; },
     [](const Vector3& p, const Vector3& d) {
         return p.y == 0.0f && p.z == 0.0f && std::fabs(p.x) <= 3.0f && d == Vector3::up();
     }},
    {"moved and turned: a box turned up, 10 above",
     [](ParticleShape& s) {
         // A box of zero size shrinks to one point, so position and rotation alone decide the
         // result. Turning -90 degrees about x carries +z to +y.
         s.shapeType = Type::Box, s.scale = Vector3::zero();
         s.position = {0.0f, 10.0f, 0.0f}, s.rotation = {-90.0f, 0.0f, 0.0f};
     },
     [](const Vector3& p, const Vector3& d) { return Near(p.y, 10.0f) && Near(d.y, 1.0f); }},
    {"disabled: the centre, along +z", [](ParticleShape& s) { s.enabled = false; },
     [](const Vector3& p, const Vector3& d) {
         return p == Vector3::zero() && d == Vector3::forward();
     }},
};

TEST(ParticleShape, StartPointsAndDirectionsStayInTheShape) {
    for (const ShapeCase& c : kShapes) {
        ParticleShape shape;
        c.set(shape);
        // A new generator for each row gives every shape the same random sequence, whatever rows
        // stand before it.
        engine::ParticleRandom random(7);
        for (int i = 0; i < 500; ++i) {
            Vector3 point, direction;
            shape.Sample(random, point, direction);
            ASSERT_TRUE(c.holds(point, direction))
                << c.name << ": point (" << point.x << ", " << point.y << ", " << point.z
                << ") direction (" << direction.x << ", " << direction.y << ", " << direction.z
                << ")";
        }
    }
}

}  // namespace
