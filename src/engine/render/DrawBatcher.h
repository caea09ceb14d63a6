#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {

class DrawList;
class Material;
class Texture2D;

// One draw call: a run of the sorted index list drawn with one material and one main texture.
struct DrawBatch {
    const Material* material = nullptr;
    const std::shared_ptr<Texture2D>* texture = nullptr;  // none: the material's own
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Puts a camera's parts in draw order and merges neighbours into batches. Opaque parts (render
// queue below the transparent one) come first, by queue and then front to back; transparent
// parts follow, by sorting layer value, sorting order, then back to front; parts equal in all
// of that keep the order they were added in. Neighbours of one material and one main texture
// become one batch. Parts without a material take Material::Default().
class DrawBatcher {
  public:
    // `worldToCamera` gives the distances (camera space looks down -z).
    void Build(const DrawList& list, const Matrix4x4& worldToCamera);

    // The list's indices in draw order, and the batches over them.
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }

  private:
    // A part's sort keys.
    struct Entry {
        uint32_t item;
        int queue;
        int layer;
        int order;
        float depth;
        bool transparent;
    };

    static bool DrawsBefore(const Entry& a, const Entry& b);

    std::vector<Entry> entries_;
    std::vector<uint32_t> indices_;
    std::vector<DrawBatch> batches_;
};

}  // namespace engine
