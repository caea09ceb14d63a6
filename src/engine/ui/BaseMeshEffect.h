#pragma once

#include "engine/ui/IMeshModifier.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// The base of mesh effects: while enabled it edits the mesh of the graphic on its object, and
// switching it or changing it marks that graphic's mesh dirty.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
  public:
    Graphic* graphic() const;
    // Edits only while active; subclasses give the edit.
    void ModifyMesh(VertexHelper& vh) final;

    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override;

  protected:
    virtual void Modify(VertexHelper& vh) = 0;
    // Marks the graphic's mesh dirty.
    void Changed() const;
};

}  // namespace engine
