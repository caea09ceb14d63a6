#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Skeleton;
class Texture2D;

// The triangles of a posed skeleton in its own space, one run a slot back to front, with
// texture coordinates from the atlas and the slot's colour. Shared by the world renderer and
// the interface graphic.
class SkeletonMesh {
  public:
    struct Run {
        std::shared_ptr<Texture2D> texture;
        Color color;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        std::vector<uint32_t> indices;  // from the run's first vertex
    };

    void Build(const Skeleton& skeleton);

    const std::vector<Vector2>& positions() const { return positions_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    const std::vector<Run>& runs() const { return runs_; }

  private:
    std::vector<Vector2> positions_;
    std::vector<Vector2> uvs_;
    std::vector<Run> runs_;
    std::vector<Vector2> scratch_;
};

}  // namespace engine
