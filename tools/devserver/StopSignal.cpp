/*
 * Guards a flag with a mutex and condition variable; once raised, it ends current and later waits
 * at once until Reset.
 */
#include "tools/devserver/StopSignal.h"

#include "engine/core/Mutex.h"

namespace devserver {

bool StopSignal::WaitFor(std::chrono::milliseconds duration) {
    engine::MutexLock lock(mutex_);
    // A fixed deadline keeps spurious wakeups from lengthening the wait.
    auto deadline = std::chrono::steady_clock::now() + duration;
    while (!raised_) {
        if (lock.WaitUntil(cv_, deadline) == std::cv_status::timeout) break;
    }
    return !raised_;
}

void StopSignal::Raise() {
    {
        engine::MutexLock lock(mutex_);
        raised_ = true;
    }
    cv_.notify_all();
}

void StopSignal::Reset() {
    engine::MutexLock lock(mutex_);
    raised_ = false;
}

}  // namespace devserver
