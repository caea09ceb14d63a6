/*
 * Gathers the geometry of many parts into one shared vertex array and one shared index array. Add
 * and AddQuads append a part's data and store a header that records its ranges, overwriting
 * whatever ranges the caller put there.
 */
#include "engine/render/DrawList.h"

#include <stdexcept>

namespace engine {

void DrawList::Add(DrawItem header, std::span<const Vertex> vertices,
                   std::span<const uint32_t> indices) {
    header.firstVertex = static_cast<uint32_t>(vertices_.size());
    header.vertexCount = static_cast<uint32_t>(vertices.size());
    header.firstIndex = static_cast<uint32_t>(indices_.size());
    header.indexCount = static_cast<uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Rebases the part's own indices onto the shared array: with 8 vertices already stored, index
    // 2 becomes 10.
    for (uint32_t i : indices)
        indices_.push_back(header.firstVertex + i);
    items_.push_back(std::move(header));
}

void DrawList::AddQuads(DrawItem header, std::span<const Vertex> vertices) {
    // Checked before anything is appended, so a throw leaves the list as it was.
    if (vertices.size() % 4 != 0) throw std::invalid_argument("quads need four vertices each");
    header.firstVertex = static_cast<uint32_t>(vertices_.size());
    header.vertexCount = static_cast<uint32_t>(vertices.size());
    header.firstIndex = static_cast<uint32_t>(indices_.size());
    // Six indices per quad: 8 vertices are 2 quads and give 12 indices.
    header.indexCount = static_cast<uint32_t>(vertices.size() / 4 * 6);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Written in place: a particle system hands tens of thousands of quads a frame.
    indices_.resize(header.firstIndex + header.indexCount);
    uint32_t* index = indices_.data() + header.firstIndex;
    for (uint32_t q = header.firstVertex; q < header.firstVertex + header.vertexCount; q += 4) {
        // Both triangles share the diagonal from corner 0 to corner 2. A quad starting at vertex 4
        // yields 4, 5, 6 and 4, 6, 7.
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            *index++ = q + corner;
    }
    items_.push_back(std::move(header));
}

void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
