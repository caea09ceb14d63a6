#include "host/sdk/AdCallbackQueue.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Mutex.h"

namespace host {

void AdCallbackQueue::Enqueue(std::function<void()> action) {
    engine::RecursiveMutexLock lock(lock_);
    callbackQueue_.push_back(std::move(action));
    noCallbackQueueToExecute_.store(false, std::memory_order_release);
}

void AdCallbackQueue::Drain() {
    engine::RecursiveMutexLock lock(lock_);
    // By index, reading the length each time: actions queued by an action run in this pass.
    for (size_t i = 0; i < callbackQueue_.size(); ++i) {
        // Moved out first: queueing from the action may move the vector's storage.
        auto action = std::move(callbackQueue_[i]);
        if (!action) continue;  // already run by a nested pass
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error("{0}: a callback failed: {1}", owner_, e.what());
        }
    }
    callbackQueue_.clear();
    noCallbackQueueToExecute_.store(true, std::memory_order_release);
}

}  // namespace host
