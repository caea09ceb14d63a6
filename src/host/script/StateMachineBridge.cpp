/*
 * Relays each enter and exit through SendMessage on the animator's object; the message names are
 * plain strings that receivers match, so both ends must change together.
 */
#include "host/script/StateMachineBridge.h"

#include "engine/core/GameObject.h"

namespace host {

void StateMachineBridge::OnStateEnter(engine::Animator& animator,
                                      const engine::AnimatorStateInfo& stateInfo, int) {
    animator.gameObject()->SendMessage("OnAnimatorStateEnter", stateInfo);
}

void StateMachineBridge::OnStateExit(engine::Animator& animator,
                                     const engine::AnimatorStateInfo& stateInfo, int) {
    animator.gameObject()->SendMessage("OnAnimatorStateExit", stateInfo);
}

}  // namespace host
