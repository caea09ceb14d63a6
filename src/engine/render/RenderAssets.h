#pragma once

namespace engine {

// The render layer's asset kinds: shader documents ("type": "Shader") and material documents
// ("type": "Material"). Registered before loading begins; registering again changes nothing.
class RenderAssets {
  public:
    static void Register();
};

}  // namespace engine
