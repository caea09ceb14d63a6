/*
 * Turns the material of the mask's graphic into two stencil variants: one that writes this level's
 * bit, and one, handed to the canvas renderer as pop material, that takes it back. The bit follows
 * from the number of enabled masks above, so enabling or disabling a mask dirties its own graphic
 * and makes the maskable graphics below count again. Variants taken with StencilMaterial::Add are
 * given back with Remove before new ones are taken and on destruction.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/StencilMaterial.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Accepts a null graphic, so OnDisable can call it on an object that has none.
void SetPopMaterial(Graphic* graphic, std::shared_ptr<Material> material) {
    CanvasRenderer* renderer = graphic ? graphic->canvasRenderer() : nullptr;
    if (renderer) renderer->SetPopMaterial(std::move(material));
}

}  // namespace

Mask::~Mask() {
    ReleaseMaterials();
}

void Mask::SetShowMaskGraphic(bool value) {
    if (value == showMaskGraphic_) return;
    showMaskGraphic_ = value;
    // The flag takes effect only through the colour write mask chosen in GetModifiedMaterial, so
    // the material has to be built again.
    if (Graphic* own = graphic()) own->SetMaterialDirty();
}

Graphic* Mask::graphic() const {
    return GetComponent<Graphic>();
}

RectTransform* Mask::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Mask::MaskEnabled() const {
    const Graphic* own = graphic();
    return isActiveAndEnabled() && own && own->isActiveAndEnabled();
}

int Mask::StencilDepthOf(const Transform& transform) {
    Canvas* drawing = Canvas::DrawingCanvasOf(transform);
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) {
        const Mask* mask = t->GetComponent<Mask>();
        if (mask && mask->MaskEnabled()) ++depth;
        // Tested after the count, so a mask on the drawing canvas's own object is included.
        // Without a drawing canvas the walk runs to the root.
        if (drawing && t == drawing->transform()) break;
    }
    return depth;
}

bool Mask::IsRaycastLocationValid(Vector2 sp, const Camera* eventCamera) const {
    // True lets the hit through: a disabled mask, or one without a RectTransform, filters nothing.
    if (!isActiveAndEnabled() || !rectTransform()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(*rectTransform(), sp, eventCamera);
}

std::shared_ptr<Material> Mask::GetModifiedMaterial(const std::shared_ptr<Material>& base) {
    // Released before the early returns, so a mask that does not clip holds no variants.
    ReleaseMaterials();
    Graphic* own = graphic();
    if (!MaskEnabled()) {
        SetPopMaterial(own, nullptr);
        return base;
    }
    int depth = StencilDepthOf(*transform());
    if (depth >= kMaxDepth) {
        Log::Warning("Mask '{0}': masks nest deeper than {1}; this one does not clip", name(),
                     kMaxDepth);
        SetPopMaterial(own, nullptr);
        return base;
    }
    auto colors = showMaskGraphic_ ? ColorWriteMask::All : static_cast<ColorWriteMask>(0);
    // Level d writes bit d where all levels above wrote theirs; the un-mask clears it again.
    int bit = 1 << depth;
    // At depth 2, bit is 4 and below is 3. The mask draw passes where the low two bits equal 3 and
    // writes 7; the un-mask passes on the same test and writes 3, which clears only bit 4.
    int below = bit - 1;
    if (depth == 0) {
        maskMaterial_ =
            StencilMaterial::Add(base, 1, StencilOp::Replace, CompareFunction::Always, colors);
        unmaskMaterial_ = StencilMaterial::Add(base, 1, StencilOp::Zero, CompareFunction::Always,
                                               static_cast<ColorWriteMask>(0));
    } else {
        maskMaterial_ = StencilMaterial::Add(base, bit | below, StencilOp::Replace,
                                             CompareFunction::Equal, colors, below, bit | below);
        unmaskMaterial_ =
            StencilMaterial::Add(base, below, StencilOp::Replace, CompareFunction::Equal,
                                 static_cast<ColorWriteMask>(0), below, bit | below);
    }
    SetPopMaterial(own, unmaskMaterial_);
    return maskMaterial_;
}

void Mask::OnEnable() {
    Canvas::InvalidateOrder();
    NotifyStencilChanged();
}

void Mask::OnDisable() {
    Canvas::InvalidateOrder();
    NotifyStencilChanged();
    // The graphic may go on drawing without the mask, so the pop material goes at once. The
    // variants themselves stay held until GetModifiedMaterial runs again or the mask is destroyed.
    SetPopMaterial(graphic(), nullptr);
}

void Mask::NotifyStencilChanged() const {
    // The mask's own graphic need not be a MaskableGraphic, so it is dirtied apart from the loop.
    if (Graphic* own = graphic()) own->SetMaterialDirty();
    for (auto* maskable : gameObject()->GetComponentsInChildren<MaskableGraphic>())
        maskable->RecalculateMasking();
}

void Mask::ReleaseMaterials() {
    StencilMaterial::Remove(maskMaterial_);
    StencilMaterial::Remove(unmaskMaterial_);
    maskMaterial_ = nullptr;
    unmaskMaterial_ = nullptr;
}

}  // namespace engine
