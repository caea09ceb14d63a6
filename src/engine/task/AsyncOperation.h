#pragma once

#include <memory>
#include <vector>

#include "engine/task/TaskHandle.h"

namespace engine {

// Shared state of work that finishes later (an archive opened, a scene loaded): the worker side
// reports progress and completion on the main thread, tasks wait for isDone.
class AsyncOperation {
  public:
    // Tasks that a scheduler resumes once what they wait for is over.
    using WakeList = std::vector<TaskHandle>;

    bool isDone() const { return done_; }
    // 0..1; 1 once done.
    float progress() const { return progress_; }
    void SetProgress(float progress);
    void Complete();
    // Adds `task` to `list` on completion (at once when done already), unless the list is gone.
    // Main thread only, like Complete.
    void WakeOnDone(const std::shared_ptr<WakeList>& list, TaskHandle task);

    static std::shared_ptr<AsyncOperation> Make() { return std::make_shared<AsyncOperation>(); }

  private:
    struct Waiter {
        std::weak_ptr<WakeList> list;
        TaskHandle task;
    };

    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<Waiter> waiters_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
