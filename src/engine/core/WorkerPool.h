#pragma once

#include <functional>

namespace engine {

// A few background threads for blocking work (opening archives, decoding). Jobs run off the main
// thread in the order queued; they report back through MainThreadQueue.
class WorkerPool {
  public:
    // An exception from a job is logged.
    static void Run(std::function<void()> job);
    // Blocks until every queued job has finished.
    static void WaitIdle();
    static int ThreadCount();
};

}  // namespace engine
