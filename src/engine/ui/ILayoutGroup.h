#pragma once

#include "engine/ui/ILayoutController.h"

namespace engine {

// A controller that places its object's children; layout roots are found through these.
class ILayoutGroup : public ILayoutController {};

}  // namespace engine
