#include "host/boot/CallbackHelp.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Mutex.h"

namespace host {

std::vector<std::function<void()>> CallbackHelp::mainThreadActions;
engine::RecursiveMutex CallbackHelp::lock_;

void CallbackHelp::CallOnMainThread(std::function<void()> function) {
    engine::RecursiveMutexLock lock(lock_);
    mainThreadActions.push_back(std::move(function));
}

void CallbackHelp::DoAction() {
    engine::RecursiveMutexLock lock(lock_);
    // The length is read again at every step: actions queued during the pass run in it.
    for (size_t i = 0; i < mainThreadActions.size(); ++i) {
        // Taken out of the vector before it runs: queueing from inside the action may move the
        // vector's storage, and with it an action stored in place.
        auto action = std::move(mainThreadActions[i]);
        _Invoke(action);
    }
    // clear() keeps the capacity, so a steady load queues without allocating.
    mainThreadActions.clear();
}

void CallbackHelp::_Invoke(const std::function<void()>& action) {
    // Empty when a nested pass already ran this slot.
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error("CallbackHelp.DoAction Exception : {0}", e.what());
    } catch (...) {
        engine::Log::Error("CallbackHelp.DoAction Exception : unknown error");
    }
}

}  // namespace host
