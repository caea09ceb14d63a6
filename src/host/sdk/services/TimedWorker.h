#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "engine/core/Mutex.h"

namespace host {

// A thread of its own that runs jobs once they are due, in due order (jobs due at the same
// moment in the order they were added). Destroying it drops the jobs not yet run.
class TimedWorker {
  public:
    explicit TimedWorker(std::string name);
    ~TimedWorker();
    TimedWorker(const TimedWorker&) = delete;
    TimedWorker& operator=(const TimedWorker&) = delete;

    // Any thread. A job that throws is logged; the worker goes on.
    void After(double seconds, std::function<void()> job);

  private:
    using Clock = std::chrono::steady_clock;

    void Run();
    void RunJob(const std::function<void()>& job) const;

    std::string name_;
    engine::Mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> jobs_ GUARDED_BY(mutex_);
    bool stopping_ GUARDED_BY(mutex_) = false;
    std::thread thread_;
};

}  // namespace host
