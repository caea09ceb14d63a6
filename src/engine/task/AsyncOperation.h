#pragma once

#include <memory>

namespace engine {

// Shared state of work that finishes later (an archive opened, a scene loaded): the worker side
// reports progress and completion on the main thread, tasks wait for isDone.
class AsyncOperation {
  public:
    bool isDone() const { return done_; }
    // 0..1; 1 once done.
    float progress() const { return progress_; }
    void SetProgress(float progress);
    void Complete();

    static std::shared_ptr<AsyncOperation> Make() { return std::make_shared<AsyncOperation>(); }

  private:
    bool done_ = false;
    float progress_ = 0.0f;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
