#pragma once

#include <memory>
#include <vector>

namespace engine {

class Shader;

// The shaders every run has: sprites, unlit texture and colour, particles (alpha-blended and
// additive), lines, the interface (stencil and a clip rectangle) and the error shader.
class BuiltinShaders {
  public:
    static std::vector<std::shared_ptr<Shader>> Make();
};

}  // namespace engine
