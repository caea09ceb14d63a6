/*
 * Implements the edge and center setters and the comparisons of a rectangle stored as corner plus
 * size.
 */
#include "engine/math/Rect.h"

namespace engine {

void Rect::SetXMin(float v) {
    // Width must change before x is overwritten: x 2, width 5 and v 4 give width 3, keeping xMax
    // at 7.
    width += x - v;
    x = v;
}

void Rect::SetYMin(float v) {
    height += y - v;
    y = v;
}

void Rect::SetCenter(Vector2 c) {
    x = c.x - width / 2.0f;
    y = c.y - height / 2.0f;
}

bool Rect::Contains(Vector2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() &&
           other.yMin() < yMax();
}

bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace engine
