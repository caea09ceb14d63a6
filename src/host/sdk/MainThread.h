#pragma once

#include <functional>

#include "engine/core/MainThreadQueue.h"
#include "host/boot/CallbackHelp.h"

namespace host {

// Runs `action` now on the main thread; from any other thread it is handed to the main thread,
// which runs it in its next CallbackHelp pass. Lua is reached only this way.
inline void RunOnMainThread(std::function<void()> action) {
    if (engine::MainThreadQueue::IsMainThread())
        action();
    else
        CallbackHelp::CallOnMainThread(std::move(action));
}

}  // namespace host
