#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Base of the interface components: the notifications of the interface layer.
class UIBehaviour : public Behaviour {
  public:
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnCanvasHierarchyChanged() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace engine
