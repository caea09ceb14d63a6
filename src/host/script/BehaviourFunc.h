#pragma once

#include <cstdint>

namespace host {

// The component events a Lua table can bind: the index of each in a bridge's function slots.
enum class BehaviourFunc : int32_t {
    Start = 0,
    OnDestroy = 1,
    Update = 2,
    OnApplicationFocus = 3,
    OnApplicationPause = 4,
    OnApplicationQuit = 5,
    OnBeginDrag = 6,
    OnDrag = 7,
    OnEndDrag = 8,
    OnAnimatorStateEnter = 9,
    OnAnimatorStateExit = 10,
    Max = 11,
};

}  // namespace host
