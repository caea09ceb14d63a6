#pragma once

#include <memory>

#include "engine/skeleton/IAnimationStateComponent.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimationState.h"
#include "engine/skeleton/SkeletonMesh.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

// Plays a skeleton in the interface: the skeleton's origin at the rectangle's pivot,
// `pixelsPerUnit` skeleton units to a unit of the rectangle, every slot tinted by the graphic's
// colour. Its atlas texture is the graphic's texture. It steps in LateUpdate like the world
// renderer.
class SkeletonGraphic : public MaskableGraphic, public IAnimationStateComponent {
  public:
    const std::shared_ptr<SkeletonData>& skeletonData() const { return data_; }
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    std::shared_ptr<SkeletonAnimationState> GetAnimationState() override { return state_; }
    Skeleton* skeleton() { return skeleton_.get(); }

    float timeScale = 1;
    bool useUnscaledTime = false;
    float pixelsPerUnit = 1;

    void Step(float delta);
    void LateUpdate() override;

    std::shared_ptr<Texture2D> mainTexture() const override;
    void OnPopulateMesh(VertexHelper& toFill) override;

  private:
    std::shared_ptr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    // Shared with scripts, which may hold it past the component.
    std::shared_ptr<SkeletonAnimationState> state_;
    SkeletonMesh mesh_;
};

}  // namespace engine
