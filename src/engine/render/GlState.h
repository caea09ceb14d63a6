#pragma once

#include <optional>

#include "engine/render/RenderState.h"

namespace engine {

// Sets the GL's fixed-function state to a RenderState, skipping what is already set.
class GlState {
  public:
    void Apply(const RenderState& state);
    // Forget what is set (after something else changed GL state), and open every write mask so
    // a clear reaches all of colour, depth and stencil.
    void ResetForClear();

  private:
    std::optional<RenderState> current_;
};

}  // namespace engine
