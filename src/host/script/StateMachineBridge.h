#pragma once

#include "engine/core/Animator.h"

namespace host {

// Attached to animator states: passes their enter and exit on, as the messages
// "OnAnimatorStateEnter" and "OnAnimatorStateExit" with the state info, to every component of
// the animator's object (the bridges there forward them to Lua). The layer index stays here.
class StateMachineBridge : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace host
