#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/IMaterialModifier.h"

namespace engine {

// A graphic that enclosing masks clip: with d masks above it (up to the canvas that draws it) it
// draws with a stencil variant of its material that passes only where all d masks wrote
// (reference and read mask 2^d - 1, comparison equal, stencil kept).
class MaskableGraphic : public Graphic, public IMaterialModifier {
  public:
    ~MaskableGraphic() override;

    bool maskable() const { return maskable_; }
    void SetMaskable(bool value);
    // Recomputed when stale: the enclosing enabled masks, 0 when not maskable.
    int stencilDepth();
    // Marks the stencil depth stale and the material dirty (masks above changed).
    void RecalculateMasking();

    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& base) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;

  protected:
    // Keeps one stencil variant in use at a time: gives back the last one.
    void HoldMaskMaterial(std::shared_ptr<Material> variant);

  private:
    bool maskable_ = true;
    bool stencilStale_ = true;
    int stencilDepth_ = 0;
    std::shared_ptr<Material> maskMaterial_;
};

}  // namespace engine
