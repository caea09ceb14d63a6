#pragma once

namespace engine {

class VertexHelper;

// A component that edits the mesh its object's graphic built, before it is handed on.
class IMeshModifier {
  public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
