#pragma once

#include <cstddef>
#include <memory>

#include "engine/render/RenderState.h"

namespace engine {

class Material;

// Stencil variants of base materials, as masks need them: a copy of the base with its own
// stencil state and colour mask. Identical requests (same base, same parameters) share one
// variant; each Add counts a use and each Remove gives one back, and a variant nobody uses any
// more is dropped. Main thread.
class StencilMaterial {
  public:
    // None for no base.
    static std::shared_ptr<Material> Add(const std::shared_ptr<Material>& base, int stencilID,
                                         StencilOp operation, CompareFunction compare,
                                         ColorWriteMask colorWriteMask, int readMask = 255,
                                         int writeMask = 255);
    // Gives back one use of a variant Add made; anything else (none, a plain material) is
    // ignored.
    static void Remove(const std::shared_ptr<Material>& variant);
    // Variants in use.
    static size_t Count();
    // Drops every variant (scene teardown, tests).
    static void ClearAll();
};

}  // namespace engine
