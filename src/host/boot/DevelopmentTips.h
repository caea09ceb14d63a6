#pragma once

#include "engine/core/Behaviour.h"

namespace host {

// Added to the Game object at start; its immediate-mode GUI hook draws nothing.
class DevelopmentTips : public engine::Behaviour {
public:
    void OnGUI() {}
};

}  // namespace host
