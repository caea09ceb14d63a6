#pragma once

#include <variant>

#include "engine/task/AsyncOperation.h"
#include "engine/task/TaskHandle.h"

namespace engine {

// Resume in the next frame.
struct NextFrame {};
// Resume once this many seconds of scaled time have passed (stands still while timeScale is 0).
struct WaitForSeconds {
    float seconds = 0.0f;
};
// Resume once this many seconds of real time have passed.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
// Resume at the end of the current frame, after rendering.
struct WaitForEndOfFrame {};

// What a stepwise task waits for, as a runtime value. The default is the next frame, which is also
// what a missing operation (a null AsyncOperationPtr) means. A TaskHandle waits until that task
// has ended; an AsyncOperationPtr until it is done.
using Wait = std::variant<NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame,
                          TaskHandle, AsyncOperationPtr>;

}  // namespace engine
