#pragma once

#include <memory>

namespace engine {

class Material;

// A component that replaces the material its object's graphic draws with (stencil variants).
class IMaterialModifier {
  public:
    virtual ~IMaterialModifier() = default;
    virtual std::shared_ptr<Material> GetModifiedMaterial(
        const std::shared_ptr<Material>& base) = 0;
};

}  // namespace engine
