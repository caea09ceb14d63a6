/*
 * Moves a transform along a polyline at even speed. Startup fixes the points and their running
 * lengths; Apply turns the eased fraction into a distance, places the transform there and fires
 * the callbacks of waypoints newly reached. PointAt and Reached need the tables that Startup
 * fills.
 */
#include "engine/tween/PathTweener.h"

#include <algorithm>

namespace engine {

PathTweener::PathTweener(Transform* transform, std::vector<Vector3> waypoints, float duration,
                         bool local)
    : Tweener(duration), transform_(transform), waypoints_(std::move(waypoints)), local_(local) {
    SetTarget(transform);
}

float PathTweener::PathLength() const {
    return lengths_.empty() ? 0.0f : lengths_.back();
}

void PathTweener::Startup() {
    const Vector3 start = local_ ? transform_->localPosition() : transform_->position();
    points_.assign(1, start);
    for (const Vector3& p : waypoints_)
        points_.push_back(relative() ? start + p : p);
    if (from_) std::reverse(points_.begin(), points_.end());
    lengths_.assign(1, 0.0f);
    for (size_t i = 1; i < points_.size(); ++i)
        lengths_.push_back(lengths_.back() + Vector3::Distance(points_[i - 1], points_[i]));
}

// Counts the waypoints at or before this distance. With lengths 0, 3, 7, a distance of 3 gives 1
// and 7 gives 2.
int PathTweener::Reached(float distance) const {
    const auto it = std::upper_bound(lengths_.begin() + 1, lengths_.end(), distance);
    return static_cast<int>(it - lengths_.begin()) - 1;
}

Vector3 PathTweener::PointAt(float distance) const {
    if (points_.size() < 2) return points_.front();
    // The clamp keeps an overshooting ease on the last segment's line: with lengths 0, 3, 7,
    // distance 8 gives t = 1.25.
    const int segment = std::clamp(Reached(distance), 0, static_cast<int>(points_.size()) - 2);
    const float span = lengths_[segment + 1] - lengths_[segment];
    const float t = span > 0.0f ? (distance - lengths_[segment]) / span : 1.0f;
    return Vector3::LerpUnclamped(points_[segment], points_[segment + 1], t);
}

void PathTweener::Apply(float eased, int, float, bool fireCallbacks) {
    const float distance = PathLength() * eased;
    const Vector3 p = PointAt(distance);
    if (local_)
        transform_->SetLocalPosition(p);
    else
        transform_->SetPosition(p);
    const int now = std::clamp(Reached(distance), 0, static_cast<int>(waypoints_.size()));
    // Moving back lowers the count silently, so those waypoints can fire again on the next pass.
    if (now < reached_) reached_ = now;
    // A callback may end the tween, so IsActive is asked before each one.
    for (; reached_ < now && fireCallbacks && IsActive(); ++reached_)
        FireWaypoint(reached_);
    reached_ = fireCallbacks ? reached_ : now;
}

}  // namespace engine
