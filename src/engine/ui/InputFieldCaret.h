#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class InputField;

// Draws an input field's caret and selection behind its label, in the label's rectangle. The
// field makes it on a child placed over the label and marks it dirty when either moves.
class InputFieldCaret : public MaskableGraphic {
  public:
    void SetField(InputField* field);

  protected:
    void OnPopulateMesh(VertexHelper& toFill) override;

  private:
    Ref<InputField> field_;
};

}  // namespace engine
