#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The base of the interface components: hooks the interface layer calls when what a component
// depends on changes (its rectangle, its parent, the canvases and groups above it).
class UIBehaviour : public Behaviour {
  public:
    // Its own rectangle changed, or the parent's rectangle that it depends on.
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnCanvasHierarchyChanged() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace engine
