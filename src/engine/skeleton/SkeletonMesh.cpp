/*
 * Flattens a posed skeleton into shared position and coordinate arrays, cut into one run for each
 * slot that shows an attachment. Both arrays must grow by the same count per slot, since a run
 * addresses them with one range.
 */
#include "engine/skeleton/SkeletonMesh.h"

#include "engine/asset/Sprite.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

void SkeletonMesh::Build(const Skeleton& skeleton) {
    positions_.clear();
    uvs_.clear();
    runs_.clear();
    for (int slot : skeleton.drawOrder()) {
        const SkeletonAttachment* attachment = skeleton.slots()[slot].attachment;
        if (!attachment) continue;
        skeleton.ComputeWorldVertices(slot, scratch_);
        Rect uv = attachment->region->uvRect();
        // `firstVertex` is the array's size before this slot's points go in.
        Run run{attachment->region->texture(),
                skeleton.slots()[slot].color,
                positions_.size(),
                scratch_.size(),
                {}};
        positions_.insert(positions_.end(), scratch_.begin(), scratch_.end());
        if (attachment->kind == SkeletonAttachment::Kind::Region) {
            uvs_.insert(
                uvs_.end(),
                {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}});
            run.indices = {0, 1, 2, 0, 2, 3};
        } else {
            for (size_t i = 0; i + 1 < attachment->uvs.size(); i += 2) {
                // Maps into the atlas: u 0.5 in a region from x 0.25 with width 0.5 gives 0.5.
                uvs_.emplace_back(uv.x + attachment->uvs[i] * uv.width,
                                  uv.y + attachment->uvs[i + 1] * uv.height);
            }
            run.indices.assign(attachment->triangles.begin(), attachment->triangles.end());
        }
        runs_.push_back(std::move(run));
    }
}

}  // namespace engine
