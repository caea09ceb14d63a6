#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Mutex.h"

namespace host {

// The callbacks an ad component owes its scripts, queued from the service's threads and run on
// the main thread.
class AdCallbackQueue {
  public:
    explicit AdCallbackQueue(std::string owner) : owner_(std::move(owner)) {}

    // Any thread.
    void Enqueue(std::function<void()> action);
    // Read without the lock: a miss only delays the drain by one frame.
    bool Empty() const { return noCallbackQueueToExecute_.load(std::memory_order_acquire); }
    // Main thread. Runs the queued actions in order under the lock, including those queued while
    // it runs (the lock is re-entrant), then empties the queue. An action that throws is logged.
    void Drain();

  private:
    std::string owner_;
    engine::RecursiveMutex lock_;
    std::vector<std::function<void()>> callbackQueue_ GUARDED_BY(lock_);
    std::atomic<bool> noCallbackQueueToExecute_{true};
};

}  // namespace host
