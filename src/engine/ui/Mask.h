#pragma once

#include <memory>

#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/IMaterialModifier.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;
class Material;
class RectTransform;

// Clips the graphics below it to its own graphic's shape through the stencil: its graphic
// writes its level's bit, the graphics below draw only where every enclosing mask wrote, and
// after them an un-mask draw of its graphic takes the bit back. Masks nest to 8 levels; a deeper
// one logs a warning and does not clip. Its own graphic is drawn or hidden by showMaskGraphic.
// Pointer hits below it count only inside its rectangle.
class Mask : public UIBehaviour, public ICanvasRaycastFilter, public IMaterialModifier {
  public:
    static constexpr int kMaxDepth = 8;

    ~Mask() override;

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value);
    Graphic* graphic() const;
    RectTransform* rectTransform() const;
    // Enabled on an active object, with a graphic to write the stencil.
    bool MaskEnabled() const;

    // The enabled masks on the ancestors of `transform` (not on it), up to the canvas that draws
    // it.
    static int StencilDepthOf(const Transform& transform);

    bool IsRaycastLocationValid(Vector2 sp, const Camera* eventCamera) const override;
    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& base) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // Tells the graphics below and its own that the masking changed.
    void NotifyStencilChanged() const;
    void ReleaseMaterials();

    bool showMaskGraphic_ = true;
    std::shared_ptr<Material> maskMaterial_;
    std::shared_ptr<Material> unmaskMaterial_;
};

}  // namespace engine
