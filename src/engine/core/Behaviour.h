#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that can be switched off: disabled behaviours get no Start, Update or LateUpdate,
// and switching calls OnDisable/OnEnable while the object is active.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabledFlag(); }
    void SetEnabled(bool enabled) { SetEnabledFlag(enabled); }
};

}  // namespace engine
