#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Vertex.h"

namespace engine {

class ParticleSystem;

// Draws the particles of the ParticleSystem on its object as quads, one per particle, in one
// part with the renderer's material: billboards face the camera (turned by the particle's
// rotation, clockwise in degrees); stretched quads run from the particle back along its
// velocity as the camera sees it, `lengthScale` sizes long plus `velocityScale` times the speed.
class ParticleSystemRenderer : public Renderer {
  public:
    enum class RenderMode { Billboard = 0, Stretch = 1 };

    RenderMode renderMode = RenderMode::Billboard;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;

    void Collect(DrawList& out, const Camera& camera) const override;
    // The particle centres' box grown by the largest particle; stretched quads' extra length
    // from speed is not counted.
    Bounds bounds() const override;

    // The quads of the particles as `camera` sees them, four world-space vertices a particle,
    // into `out` (resized to fit).
    void BuildQuads(const ParticleSystem& system, const Camera& camera,
                    std::vector<Vertex>& out) const;

  private:
    mutable std::vector<Vertex> quads_;
};

}  // namespace engine
