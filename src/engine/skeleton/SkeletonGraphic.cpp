/*
 * Advances an animation state each frame, poses a skeleton with it and turns the pose into
 * interface vertices. Step updates the state, applies it to the skeleton, computes world
 * transforms and marks the vertices dirty; OnPopulateMesh builds its triangles from that pose.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/asset/SpriteAtlas.h"
#include "engine/core/Time.h"
#include "engine/ui/Color32.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    data_ = std::move(data);
    skeleton_ = data_ ? std::make_unique<Skeleton>(data_) : nullptr;
    state_ = data_ ? std::make_shared<SkeletonAnimationState>(data_) : nullptr;
    SetAllDirty();
}

void SkeletonGraphic::Step(float delta) {
    if (!state_) return;
    state_->Update(delta * timeScale);
    // Checked again because SetSkeletonData(nullptr) during the update would empty both pointers.
    if (!state_ || !skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    SetVerticesDirty();
}

void SkeletonGraphic::LateUpdate() {
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

std::shared_ptr<Texture2D> SkeletonGraphic::mainTexture() const {
    return data_ && data_->atlas ? data_->atlas->texture() : nullptr;
}

void SkeletonGraphic::OnPopulateMesh(VertexHelper& toFill) {
    toFill.Clear();
    if (!skeleton_) return;
    mesh_.Build(*skeleton_);
    // At 100, a vertex at 250 lands at 2.5; zero or less means no scaling.
    float scale = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f;
    for (const auto& run : mesh_.runs()) {
        Color32 tint = Color32::From(run.color * color());
        int first = toFill.currentVertCount();
        for (size_t i = run.firstVertex; i < run.firstVertex + run.vertexCount; ++i) {
            Vector2 p = mesh_.positions()[i] * scale;
            toFill.AddVert(Vector3(p.x, p.y, 0), tint, mesh_.uvs()[i]);
        }
        for (size_t i = 0; i + 2 < run.indices.size(); i += 3) {
            // Run indices start at 0 for each run, so they are shifted past the vertices added
            // before it.
            toFill.AddTriangle(first + static_cast<int>(run.indices[i]),
                               first + static_cast<int>(run.indices[i + 1]),
                               first + static_cast<int>(run.indices[i + 2]));
        }
    }
}

}  // namespace engine
