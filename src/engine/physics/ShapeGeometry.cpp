/*
 * Does the geometry behind collider queries, on world boxes and capsules; a sphere is a capsule
 * whose ends coincide. Box rays are clipped against three pairs of faces, while capsule rays take
 * the nearest hit of a cylinder side and two end spheres. Two boxes are compared by looking for a
 * separating axis, and a box and a capsule by searching the segment for its point nearest the box.
 * The ray formulas take the direction as unit length, and half sizes and radii must not be
 * negative.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kParallel = 1e-8f;

float Axis(const Vector3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& point) {
    Vector3 d = b - a;
    float dd = Vector3::Dot(d, d);
    // Equal ends, as a sphere collider gives, would divide by zero below.
    if (dd <= 0) return a;
    return a + d * std::clamp(Vector3::Dot(point - a, d) / dd, 0.0f, 1.0f);
}

std::optional<SurfaceHit> RaySphere(const Ray& ray, const Vector3& center, float radius) {
    Vector3 m = ray.origin - center;
    float b = Vector3::Dot(m, ray.direction);
    float c = Vector3::Dot(m, m) - radius * radius;
    // No hit from inside (c < 0), nor from outside when heading away (b > 0). From 5 in front of a
    // ball of radius 1, b is -5, c is 24, disc is 1 and t is 4.
    if (c < 0 || (c > 0 && b > 0)) return std::nullopt;
    float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    float t = std::max(0.0f, -b - std::sqrt(disc));
    return SurfaceHit{t, (ray.GetPoint(t) - center).normalized()};
}

// The side of the cylinder around the segment, between its ends.
std::optional<SurfaceHit> RayCylinderSide(const Ray& ray, const WorldCapsule& c) {
    Vector3 d = c.b - c.a;
    Vector3 m = ray.origin - c.a;
    const Vector3& n = ray.direction;
    float dd = Vector3::Dot(d, d);
    float md = Vector3::Dot(m, d);
    float nd = Vector3::Dot(n, d);
    float qa = dd - nd * nd;
    // qa shrinks to zero as the ray turns parallel to the segment; then only the end spheres can
    // be hit. Comparing with dd keeps the test independent of the segment's length.
    if (dd <= 0 || qa <= kParallel * dd) return std::nullopt;
    float qb = dd * Vector3::Dot(m, n) - nd * md;
    float qc = dd * (Vector3::Dot(m, m) - c.radius * c.radius) - md * md;
    float disc = qb * qb - qa * qc;
    if (disc < 0) return std::nullopt;
    float t = (-qb - std::sqrt(disc)) / qa;
    // Where the hit lies along the segment, 0 at a and 1 at b; outside that range the end spheres
    // decide.
    float s = (md + t * nd) / dd;
    if (t < 0 || s < 0 || s > 1) return std::nullopt;
    Vector3 point = ray.GetPoint(t);
    return SurfaceHit{t, (point - (c.a + d * s)).normalized()};
}

void KeepNearer(std::optional<SurfaceHit>& best, const std::optional<SurfaceHit>& hit) {
    if (hit && (!best || hit->distance < best->distance)) best = hit;
}

// Half the box's extent along a unit axis.
float Radius(const WorldBox& box, const Vector3& axis) {
    float r = 0;
    for (int i = 0; i < 3; ++i)
        r += Axis(box.half, i) * std::abs(Vector3::Dot(box.axes[i], axis));
    return r;
}

bool Separates(const WorldBox& a, const WorldBox& b, const Vector3& axis) {
    float length = axis.magnitude();
    // The cross product of two parallel edges is close to zero and gives no direction to test, so
    // it proves nothing.
    if (length < 1e-6f) return false;
    Vector3 unit = axis / length;
    float apart = std::abs(Vector3::Dot(b.center - a.center, unit));
    // Strict, so touching boxes overlap: with half sizes of 1, centres 3 apart are separated (3 >
    // 2) but centres 2 apart are not.
    return apart > Radius(a, unit) + Radius(b, unit);
}

float DistanceToBox(const WorldBox& box, const Vector3& point) {
    return Vector3::Distance(ShapeGeometry::ClosestPoint(box, point), point);
}

}  // namespace

std::optional<SurfaceHit> ShapeGeometry::Raycast(const Ray& ray, const WorldBox& box) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vector3 normal;
    Vector3 toCenter = box.center - ray.origin;
    for (int i = 0; i < 3; ++i) {
        float e = Vector3::Dot(box.axes[i], toCenter);
        float f = Vector3::Dot(box.axes[i], ray.direction);
        float h = Axis(box.half, i);
        if (std::abs(f) < kParallel) {
            // A ray parallel to this pair of faces misses if it starts outside them; otherwise the
            // pair sets no limit.
            if (std::abs(e) > h) return std::nullopt;
            continue;
        }
        // Where the ray crosses the two faces: centre 5 ahead, half size 1 and f 1 give 4 and 6. A
        // negative f reverses them, hence the swap.
        float t1 = (e - h) / f;
        float t2 = (e + h) / f;
        if (t1 > t2) std::swap(t1, t2);
        // The ray is in the box only once it has passed the last of its entry faces, so that face
        // gives the normal, turned against the ray.
        if (t1 > enter) {
            enter = t1;
            normal = f > 0 ? -box.axes[i] : box.axes[i];
        }
        leave = std::min(leave, t2);
        if (enter > leave) return std::nullopt;
    }
    // A negative entry means that the origin is inside the box or already past it.
    if (enter < 0) return std::nullopt;
    return SurfaceHit{enter, normal};
}

std::optional<SurfaceHit> ShapeGeometry::Raycast(const Ray& ray, const WorldCapsule& capsule) {
    Vector3 onAxis = ClosestOnSegment(capsule.a, capsule.b, ray.origin);
    // Needed before the part tests: a ray starting inside the capsule but outside an end sphere
    // could otherwise hit the part of that sphere buried in the capsule.
    if (Vector3::Distance(onAxis, ray.origin) < capsule.radius) return std::nullopt;
    std::optional<SurfaceHit> best = RayCylinderSide(ray, capsule);
    KeepNearer(best, RaySphere(ray, capsule.a, capsule.radius));
    KeepNearer(best, RaySphere(ray, capsule.b, capsule.radius));
    return best;
}

Vector3 ShapeGeometry::ClosestPoint(const WorldBox& box, const Vector3& point) {
    Vector3 offset = point - box.center;
    Vector3 result = box.center;
    for (int i = 0; i < 3; ++i) {
        float h = Axis(box.half, i);
        result += box.axes[i] * std::clamp(Vector3::Dot(offset, box.axes[i]), -h, h);
    }
    return result;
}

Vector3 ShapeGeometry::ClosestPoint(const WorldCapsule& capsule, const Vector3& point) {
    Vector3 onAxis = ClosestOnSegment(capsule.a, capsule.b, point);
    Vector3 out = point - onAxis;
    float distance = out.magnitude();
    if (distance <= capsule.radius) return point;
    return onAxis + out * (capsule.radius / distance);
}

bool ShapeGeometry::Overlap(const WorldBox& a, const WorldBox& b) {
    for (int i = 0; i < 3; ++i) {
        // Two boxes are apart exactly when one of 15 axes separates them: the three face normals
        // of each and the nine cross products of their edges.
        if (Separates(a, b, a.axes[i]) || Separates(a, b, b.axes[i])) return false;
        for (int j = 0; j < 3; ++j)
            if (Separates(a, b, Vector3::Cross(a.axes[i], b.axes[j]))) return false;
    }
    return true;
}

bool ShapeGeometry::Overlap(const WorldBox& box, const WorldCapsule& capsule) {
    // The distance from the box to a point of the segment is convex along it, so a ternary search
    // finds the nearest point of the segment.
    float low = 0;
    float high = 1;
    auto at = [&](float s) {
        return DistanceToBox(box, Vector3::LerpUnclamped(capsule.a, capsule.b, s));
    };
    // Each step keeps two thirds of the range, so 48 steps leave about 3.5e-9 of it, finer than a
    // float resolves near 1.
    for (int step = 0; step < 48; ++step) {
        float third = (high - low) / 3;
        if (at(low + third) < at(high - third))
            high -= third;
        else
            low += third;
    }
    return at((low + high) / 2) <= capsule.radius;
}

}  // namespace engine
