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

bool SameTexture(const DrawItem& a, const DrawItem& b) {
    return a.texture == b.texture;
}

}  // namespace

void DrawBatcher::Build(const DrawList& list, const Matrix4x4& worldToCamera) {
    auto items = list.items();
    entries_.clear();
    entries_.reserve(items.size());
    for (uint32_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        int queue = MaterialOf(item).renderQueue();
        const Vector3& c = item.center;
        // Camera space looks down -z: depth grows away from the camera.
        float depth = -(worldToCamera(2, 0) * c.x + worldToCamera(2, 1) * c.y +
                        worldToCamera(2, 2) * c.z + worldToCamera(2, 3));
        entries_.push_back({i, queue, item.sortingLayerValue, item.sortingOrder, depth,
                            queue >= Shader::kTransparentQueue});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (!a.transparent) {
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.depth != b.depth) return a.depth < b.depth;
            return a.item < b.item;
        }
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.item < b.item;
    });

    auto all = list.indices();
    indices_.resize(all.size());
    batches_.clear();
    uint32_t written = 0;
    const DrawItem* previous = nullptr;
    for (const Entry& entry : entries_) {
        const DrawItem& item = items[entry.item];
        if (item.indexCount == 0) continue;
        std::copy_n(all.begin() + item.firstIndex, item.indexCount, indices_.begin() + written);
        const Material* material = &MaterialOf(item);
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
