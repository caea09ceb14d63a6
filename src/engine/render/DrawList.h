#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Vertex.h"

namespace engine {

class Material;
class Renderer;
class Texture2D;

// One part of a renderer for one camera: triangles over a range of the list's vertices and
// indices, drawn with one material. The render phase sorts the parts and merges neighbours of
// the same material and texture into one draw.
struct DrawItem {
    const Renderer* renderer = nullptr;
    std::shared_ptr<Material> material;
    // The main texture of this part; none: the material's own.
    std::shared_ptr<Texture2D> texture;
    // The sorting layer's place in the layer list, and the order within the layer.
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    // The world-space point the camera distance is measured from.
    Vector3 center;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// What every renderer hands the render phase for one camera, in world space. Reused frame
// after frame, so its arrays keep their capacity.
class DrawList {
  public:
    // Adds a part; `indices` count from the part's first vertex. The header's ranges are set
    // here.
    void Add(DrawItem header, std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    // Adds a part of quads: every four vertices (corners in order around the quad) make two
    // triangles.
    void AddQuads(DrawItem header, std::span<const Vertex> vertices);
    void Clear();

    std::span<const DrawItem> items() const { return items_; }
    std::span<DrawItem> items() { return items_; }
    std::span<const Vertex> vertices() const { return vertices_; }
    std::span<const uint32_t> indices() const { return indices_; }

  private:
    std::vector<DrawItem> items_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
