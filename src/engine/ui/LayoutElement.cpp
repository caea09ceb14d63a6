/*
 * Marks the element's layout for rebuild when a size changes, it is enabled, reparented or
 * animated, and while it is inactive lets such changes pass unmarked.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RequireRectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
    if (IsActive())
        LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

void LayoutElement::Awake() {
    UIBehaviour::Awake();
    RequireRectTransform(*gameObject());
}

void LayoutElement::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

// Marks directly, skipping the IsActive check in SetDirty, so the layout around the object is
// redone without this element's sizes.
void LayoutElement::OnDisable() {
    UIBehaviour::OnDisable();
    LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

void LayoutElement::OnTransformParentChanged() {
    UIBehaviour::OnTransformParentChanged();
    SetDirty();
}

void LayoutElement::OnDidApplyAnimationProperties() {
    UIBehaviour::OnDidApplyAnimationProperties();
    SetDirty();
}

}  // namespace engine
