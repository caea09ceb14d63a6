#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class InputField;

// Draws an input field's caret and selection in its label's rectangle, over the text. The field
// makes it on a child of the label and marks it dirty when either moves.
class InputFieldCaret : public MaskableGraphic {
  public:
    void SetField(InputField* field);
    void OnPopulateMesh(VertexHelper& toFill) override;

  private:
    Ref<InputField> field_;
};

}  // namespace engine
