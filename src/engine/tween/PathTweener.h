#pragma once

#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tweener.h"

namespace engine {

// Moves a transform along straight segments from where it stands through each waypoint, at an
// even speed over the whole length. Reaching waypoint i (0-based, in the order given) fires the
// waypoint callback with i, once per pass.
class PathTweener : public Tweener {
  public:
    PathTweener(Transform* transform, std::vector<Vector3> waypoints, float duration, bool local);

    const std::vector<Vector3>& waypoints() const { return waypoints_; }
    float PathLength() const;

  protected:
    void Startup() override;
    float ChangeMagnitude() const override { return PathLength(); }
    void Apply(float eased, int loop, float loopTime, bool fireCallbacks) override;

  private:
    // The waypoints reached at `distance`, and the point there.
    int Reached(float distance) const;
    Vector3 PointAt(float distance) const;

    Ref<Transform> transform_;
    std::vector<Vector3> waypoints_;
    bool local_;
    std::vector<Vector3> points_;
    std::vector<float> lengths_;  // cumulative, one per point
    int reached_ = 0;
};

}  // namespace engine
