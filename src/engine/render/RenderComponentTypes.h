#pragma once

namespace engine {

// Makes the render layer's component types known to templates and scene documents: "Camera", the
// renderers (RegisterRendererTypes) and the particle systems (ParticleSystemFormat). Call once
// before documents that carry them are instantiated.
class RenderComponentTypes {
  public:
    static void Register();
};

}  // namespace engine
