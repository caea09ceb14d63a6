/*
 * Runs a skeleton from clock to draw list. LateUpdate advances the animation state, applies it to
 * the skeleton and refreshes the world transforms. Drawing and bounds each rebuild the mesh from
 * that pose into the same mutable buffers, so neither needs the other to have run first. With no
 * data, stepping does nothing and nothing is drawn.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <span>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"

namespace engine {

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    data_ = std::move(data);
    skeleton_ = data_ ? std::make_unique<Skeleton>(data_) : nullptr;
    state_ = data_ ? std::make_shared<SkeletonAnimationState>(data_) : nullptr;
}

void SkeletonAnimation::Step(float delta) {
    if (!state_) return;
    // This factor, the state's `timeScale` and the entry's multiply: 2, 0.5 and 1 play at normal
    // speed.
    state_->Update(delta * timeScale);
    // A callback may have set other data.
    if (!state_ || !skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::LateUpdate() {
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonAnimation::BuildVertices() const {
    vertices_.clear();
    if (!skeleton_) return;
    mesh_.Build(*skeleton_);
    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    // At 100 pixels per unit a point 250 units out lands at 2.5; zero or less leaves skeleton
    // units unscaled.
    float scale = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f;
    for (const auto& run : mesh_.runs()) {
        for (size_t i = run.firstVertex; i < run.firstVertex + run.vertexCount; ++i) {
            // Appending matches the mesh's own numbering only while the runs lie back to back from
            // zero; Collect slices by `firstVertex` and relies on it.
            Vertex& v = vertices_.emplace_back();
            Vector2 p = mesh_.positions()[i] * scale;
            v.position = toWorld.MultiplyPoint3x4({p.x, p.y, 0.0f});
            v.uv = mesh_.uvs()[i];
            v.SetColor(run.color);
        }
    }
}

void SkeletonAnimation::Collect(DrawList& out, const Camera&) const {
    BuildVertices();
    if (vertices_.empty()) return;
    Vector3 center = BoundsOf(vertices_).center;
    for (const auto& run : mesh_.runs()) {
        out.Add(MakeItem(run.texture, center),
                std::span<const Vertex>(vertices_).subspan(run.firstVertex, run.vertexCount),
                run.indices);
    }
}

Bounds SkeletonAnimation::bounds() const {
    BuildVertices();
    if (vertices_.empty()) return {transform()->position(), {}};
    return BoundsOf(vertices_);
}

}  // namespace engine
