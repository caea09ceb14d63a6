/*
 * Lets the subclass's edit through only while active, and dirties the graphic's vertices whenever
 * the effect is enabled, disabled or animated, so its mesh gets refreshed.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const {
    return GetComponent<Graphic>();
}

void BaseMeshEffect::ModifyMesh(VertexHelper& vh) {
    if (IsActive()) Modify(vh);
}

void BaseMeshEffect::OnEnable() {
    Changed();
}

void BaseMeshEffect::OnDisable() {
    Changed();
}

void BaseMeshEffect::OnDidApplyAnimationProperties() {
    Changed();
}

void BaseMeshEffect::Changed() const {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
