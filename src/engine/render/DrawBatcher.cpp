/*
 * Turns one camera's DrawList into a sorted index list and the draw calls over it. Build makes one
 * small Entry of sort keys per part, sorts those instead of the parts themselves, then copies each
 * part's indices in that order and extends or opens a batch. The batches point at textures held
 * inside the list's items, so they are usable only while that list stays unchanged.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

const Material& MaterialOf(const DrawItem& item) {
    return item.material ? *item.material : *Material::Default();
}

// Where the part's texture comes from: its own, else its material's.
const std::shared_ptr<Texture2D>* TextureOf(const DrawItem& item) {
    return item.texture ? &item.texture : nullptr;
}

// Compares pointers, not contents. Two parts with no texture match as well, which is right because
// Build also requires the same material, so both fall back to the same one.
bool SameTexture(const DrawItem& a, const DrawItem& b) {
    return a.texture == b.texture;
}

}  // namespace

bool DrawBatcher::DrawsBefore(const Entry& a, const Entry& b) {
    if (a.transparent != b.transparent) return b.transparent;
    if (!a.transparent) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.depth != b.depth) return a.depth < b.depth;
        // The index breaks the last tie: std::sort is not stable, and without it equal parts could
        // swap places from frame to frame.
        return a.item < b.item;
    }
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    // Farthest first, so nearer transparent parts blend over what lies behind them.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.item < b.item;
}

void DrawBatcher::Build(const DrawList& list, const Matrix4x4& worldToCamera) {
    auto items = list.items();
    entries_.clear();
    entries_.reserve(items.size());
    // Parts of one renderer, or of renderers sharing a material, come in runs: ask the
    // material for its queue once a run.
    const Material* lastMaterial = nullptr;
    int queue = 0;
    for (uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const Material* material = &MaterialOf(item);
        if (material != lastMaterial) {
            queue = material->renderQueue();
            lastMaterial = material;
        }
        // Only the view matrix's third row is needed for a distance. With an identity matrix, a
        // centre at z = -5 gets depth 5.
        const Vector3& c = item.center;
        // Camera space looks down -z: depth grows away from the camera.
        float depth = -(worldToCamera(2, 0) * c.x + worldToCamera(2, 1) * c.y +
                        worldToCamera(2, 2) * c.z + worldToCamera(2, 3));
        entries_.push_back({i, queue, item.sortingLayerValue, item.sortingOrder, depth,
                            queue >= Shader::kTransparentQueue});
    }
    // Scenes mostly hand their parts in order already.
    if (!std::is_sorted(entries_.begin(), entries_.end(), DrawsBefore)) {
        std::sort(entries_.begin(), entries_.end(), DrawsBefore);
    }

    auto all = list.indices();
    indices_.resize(all.size());
    batches_.clear();
    uint32_t written = 0;
    const DrawItem* previous = nullptr;
    for (const Entry& entry : entries_) {
        const DrawItem& item = items[entry.item];
        if (item.indexCount == 0) continue;
        // The indices already count from the start of the whole vertex array, so they can move
        // without being rebased.
        std::copy_n(all.begin() + item.firstIndex, item.indexCount, indices_.begin() + written);
        const Material* material = &MaterialOf(item);
        // Only the latest batch can grow, since joining an earlier one would break the draw order:
        // materials A, B, A give three batches.
        if (previous && batches_.back().material == material && SameTexture(*previous, item)) {
            batches_.back().indexCount += item.indexCount;
        } else {
            batches_.push_back({material, TextureOf(item), written, item.indexCount});
        }
        written += item.indexCount;
        previous = &item;
    }
    indices_.resize(written);
}

}  // namespace engine
