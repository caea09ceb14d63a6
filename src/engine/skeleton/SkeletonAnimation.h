#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"
#include "engine/skeleton/IAnimationStateComponent.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonMesh.h"

namespace engine {

// Plays a skeleton in the plane of its transform (x right, y up), `pixelsPerUnit` skeleton
// units to a local unit. It steps its state in LateUpdate, on scaled or unscaled time, then
// poses the skeleton; drawing reads that pose.
class SkeletonAnimation : public Renderer, public IAnimationStateComponent {
  public:
    const std::shared_ptr<SkeletonData>& skeletonData() const { return data_; }
    // A new skeleton in its set-up pose and an empty state; none clears both.
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    std::shared_ptr<SkeletonAnimationState> GetAnimationState() override { return state_; }
    Skeleton* skeleton() { return skeleton_.get(); }

    float timeScale = 1;
    bool useUnscaledTime = false;
    float pixelsPerUnit = 100;

    // Steps the state by `delta` seconds (times `timeScale`) and poses the skeleton.
    void Step(float delta);
    void LateUpdate() override;

    void Collect(DrawList& out, const Camera& camera) const override;
    Bounds bounds() const override;

  private:
    std::shared_ptr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    // Shared with scripts, which may hold it past the component.
    std::shared_ptr<SkeletonAnimationState> state_;
    mutable SkeletonMesh mesh_;
    mutable std::vector<Vertex> vertices_;
    // Puts the mesh in world space in `vertices_`.
    void BuildVertices() const;
};

}  // namespace engine
