#pragma once

#include "engine/ui/ILayoutController.h"

namespace engine {

// A controller that sizes its own object; it runs before the other controllers of that object.
class ILayoutSelfController : public ILayoutController {};

}  // namespace engine
