#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace devserver {

// Lets delays and stalls end early when the server stops, so stopping never waits them out.
class StopSignal {
  public:
    // Waits for `duration`; false when the signal was raised before it passed.
    bool WaitFor(std::chrono::milliseconds duration);
    void Raise();
    void Reset();

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool raised_ = false;
};

}  // namespace devserver
