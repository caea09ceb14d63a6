/*
 * Stores a mesh as a vertex array plus an index array and converts it to and from a flat triangle
 * list. Going through the flat list and back gives each triangle corner its own vertex, so sharing
 * between triangles is lost.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::Clear() {
    // std::vector keeps its capacity here, so refilling the mesh can reuse the memory.
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddVert(const Vector3& position, Color32 color, Vector2 uv0) {
    UIVertex vertex;
    vertex.position = position;
    vertex.color = color;
    vertex.uv0 = uv0;
    vertices_.push_back(vertex);
}

// The indices are not checked; they must name existing vertices by the time GetUIVertexStream
// looks them up.
void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(static_cast<uint32_t>(a));
    indices_.push_back(static_cast<uint32_t>(b));
    indices_.push_back(static_cast<uint32_t>(c));
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex, 4> quad) {
    // Taken before the corners are pushed: with 4 vertices already present, the triangles are
    // 4-5-6 and 6-7-4.
    int first = currentVertCount();
    for (const UIVertex& vertex : quad)
        vertices_.push_back(vertex);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    vertex = i >= 0 && i < currentVertCount() ? vertices_[static_cast<size_t>(i)] : UIVertex{};
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    if (i >= 0 && i < currentVertCount()) vertices_[static_cast<size_t>(i)] = vertex;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    for (uint32_t index : indices_)
        stream.push_back(vertices_[index]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    vertices_ = stream;
    indices_.reserve(stream.size());
    // One or two leftover vertices are stored but get no triangle: 7 entries give 2 triangles.
    for (size_t i = 0; i + 2 < stream.size(); i += 3)
        AddTriangle(static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2));
}

}  // namespace engine
