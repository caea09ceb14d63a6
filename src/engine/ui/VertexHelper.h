#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace engine {

// The editable mesh a graphic builds: vertices and triangles (indices into the vertices, 32-bit
// always, so meshes of any size index correctly). Mesh effects rewrite it in place.
class VertexHelper {
  public:
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void Clear();

    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddVert(const Vector3& position, Color32 color, Vector2 uv0);
    void AddTriangle(int a, int b, int c);
    // Four corners in order around the quad: triangles 0-1-2 and 2-3-0.
    void AddUIVertexQuad(std::span<const UIVertex, 4> quad);
    // Out of range reads give a default vertex and writes do nothing.
    void PopulateUIVertex(UIVertex& vertex, int i) const;
    void SetUIVertex(const UIVertex& vertex, int i);
    // The mesh as a triangle list: three vertices per triangle.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Replaces the mesh with a triangle list as GetUIVertexStream gives it.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    std::span<UIVertex> vertices() { return vertices_; }
    std::span<const UIVertex> vertices() const { return vertices_; }
    std::span<const uint32_t> indices() const { return indices_; }

  private:
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
