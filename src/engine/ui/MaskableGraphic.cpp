/*
 * Chooses the material a graphic draws with from its stencil depth. The depth is counted lazily:
 * changes of parent, canvas or masking only mark it stale, and the next stencilDepth call walks
 * the ancestors again. The variant in use is given back when it is replaced, and on disable and
 * destruction.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/StencilMaterial.h"
#include "engine/ui/Mask.h"

namespace engine {

MaskableGraphic::~MaskableGraphic() {
    HoldMaskMaterial(nullptr);
}

void MaskableGraphic::SetMaskable(bool value) {
    if (value == maskable_) return;
    maskable_ = value;
    RecalculateMasking();
}

int MaskableGraphic::stencilDepth() {
    if (stencilStale_) {
        stencilDepth_ = maskable_ ? Mask::StencilDepthOf(*transform()) : 0;
        stencilStale_ = false;
    }
    return stencilDepth_;
}

void MaskableGraphic::RecalculateMasking() {
    stencilStale_ = true;
    SetMaterialDirty();
}

std::shared_ptr<Material> MaskableGraphic::GetModifiedMaterial(
    const std::shared_ptr<Material>& base) {
    int depth = stencilDepth();
    const Mask* ownMask = GetComponent<Mask>();
    // With an enabled mask on the same object, that mask's own GetModifiedMaterial supplies the
    // stencil variant, so none is added here.
    if (depth <= 0 || (ownMask && ownMask->MaskEnabled())) {
        HoldMaskMaterial(nullptr);
        return base;
    }
    // At depth 3 this is 7, so all three mask bits must be set; the write mask of 0 leaves them
    // untouched.
    int id = (1 << depth) - 1;
    HoldMaskMaterial(StencilMaterial::Add(base, id, StencilOp::Keep, CompareFunction::Equal,
                                          ColorWriteMask::All, id, 0));
    return maskMaterial_;
}

void MaskableGraphic::HoldMaskMaterial(std::shared_ptr<Material> variant) {
    StencilMaterial::Remove(maskMaterial_);
    maskMaterial_ = std::move(variant);
}

void MaskableGraphic::OnEnable() {
    stencilStale_ = true;
    Graphic::OnEnable();
}

void MaskableGraphic::OnDisable() {
    Graphic::OnDisable();
    HoldMaskMaterial(nullptr);
}

void MaskableGraphic::OnTransformParentChanged() {
    stencilStale_ = true;
    Graphic::OnTransformParentChanged();
}

void MaskableGraphic::OnCanvasHierarchyChanged() {
    Graphic::OnCanvasHierarchyChanged();
    RecalculateMasking();
}

}  // namespace engine
