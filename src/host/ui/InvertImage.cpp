/*
 * Picks the material for an image according to the masks around it, and passes HoldMaskMaterial
 * the stencil variant in use, or null when the base material serves.
 */
#include "host/ui/InvertImage.h"

#include "engine/core/GameObject.h"
#include "engine/render/StencilMaterial.h"
#include "engine/ui/Mask.h"

namespace host {

std::shared_ptr<engine::Material> InvertImage::GetModifiedMaterial(
    const std::shared_ptr<engine::Material>& baseMaterial) {
    int depth = stencilDepth();
    const auto* ownMask = GetComponent<engine::Mask>();
    if (depth <= 0 || (ownMask && ownMask->MaskEnabled())) {
        HoldMaskMaterial(nullptr);
        return baseMaterial;
    }
    // One low bit for each enclosing mask: depth 2 gives 3. As the read mask it leaves higher
    // stencil bits out of the comparison, and the write mask of 0 keeps the stencil unchanged.
    int id = (1 << depth) - 1;
    auto variant = engine::StencilMaterial::Add(baseMaterial, id, engine::StencilOp::Keep,
                                                engine::CompareFunction::NotEqual,
                                                engine::ColorWriteMask::All, id, 0);
    HoldMaskMaterial(variant);
    return variant;
}

}  // namespace host
