#pragma once

#include <chrono>
#include <condition_variable>

#include "engine/core/Mutex.h"

namespace devserver {

// Lets delays and stalls end early when the server stops, so stopping never waits them out.
class StopSignal {
  public:
    // Waits for `duration`; false when the signal was raised before it passed.
    bool WaitFor(std::chrono::milliseconds duration);
    void Raise();
    void Reset();

  private:
    engine::Mutex mutex_;
    std::condition_variable cv_;
    bool raised_ GUARDED_BY(mutex_) = false;
};

}  // namespace devserver
