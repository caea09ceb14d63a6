/*
 * Implements an interruptible sleep; once raised, the signal makes later waits return false at
 * once until Reset.
 */
#include "tools/devserver/StopSignal.h"

namespace devserver {

bool StopSignal::WaitFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !cv_.wait_for(lock, duration, [this] { return raised_; });
}

void StopSignal::Raise() {
    {
        // Set under the lock so a waiter between its check and its sleep cannot miss the
        // notification.
        std::lock_guard lock(mutex_);
        raised_ = true;
    }
    cv_.notify_all();
}

void StopSignal::Reset() {
    std::lock_guard lock(mutex_);
    raised_ = false;
}

}  // namespace devserver
