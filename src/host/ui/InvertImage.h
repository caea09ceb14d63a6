#pragma once

#include <memory>

#include "engine/ui/Image.h"

namespace host {

// An image drawn everywhere except inside its enclosing masks (a dimmed overlay with a hole):
// with d masks above it, it draws where the stencil is not 2^d - 1. Outside any mask, or with an
// active mask of its own, it draws as a plain image.
class InvertImage : public engine::Image {
  public:
    std::shared_ptr<engine::Material> GetModifiedMaterial(
        const std::shared_ptr<engine::Material>& baseMaterial) override;
};

}  // namespace host
