/*
 * Derives six planes from a matrix's rows, since -w <= x <= w means w + x >= 0 and w - x >= 0, and
 * tests boxes by sign alone, so the planes stay unnormalised.
 */
#include "engine/render/ViewVolume.h"

#include <cmath>

namespace engine {

ViewVolume::ViewVolume(const Matrix4x4& m) {
    Vector4 w = m.GetRow(3);
    for (int axis = 0; axis < 3; ++axis) {
        Vector4 r = m.GetRow(axis);
        planes_[static_cast<size_t>(axis * 2)] = {w.x + r.x, w.y + r.y, w.z + r.z, w.w + r.w};
        planes_[static_cast<size_t>(axis * 2 + 1)] = {w.x - r.x, w.y - r.y, w.z - r.z, w.w - r.w};
    }
}

bool ViewVolume::Excludes(const Bounds& box) const {
    const Vector3& c = box.center;
    const Vector3& e = box.extents;
    for (const Vector4& p : planes_) {
        // The absolute values pick the farthest corner: plane (1, 0, 0, 1), centre x -3 and extent
        // 1 give -3 + 1 + 1 = -1, excluded.
        float farthest = p.x * c.x + p.y * c.y + p.z * c.z + p.w + std::abs(p.x) * e.x +
                         std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        if (farthest < 0.0f) return true;
    }
    return false;
}

}  // namespace engine
