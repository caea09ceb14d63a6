#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

// Four shadow copies, one to each diagonal, so the mesh gets an outline of the effect colour.
class Outline : public Shadow {
  protected:
    void Modify(VertexHelper& vh) override;
};

}  // namespace engine
