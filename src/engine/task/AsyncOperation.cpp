/*
 * Tracks an operation's progress and, on completion, moves its waiting tasks to their wake lists;
 * it resumes none itself.
 */
#include "engine/task/AsyncOperation.h"

#include <algorithm>

namespace engine {

void AsyncOperation::SetProgress(float progress) {
    if (!done_) progress_ = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
    progress_ = 1.0f;
    done_ = true;
    // Emptied before waking, so a second Complete adds no task twice.
    std::vector<Waiter> waiters = std::move(waiters_);
    waiters_.clear();
    for (const Waiter& waiter : waiters) {
        if (auto list = waiter.list.lock()) list->push_back(waiter.task);
    }
}

void AsyncOperation::WakeOnDone(const std::shared_ptr<WakeList>& list, TaskHandle task) {
    if (done_) {
        list->push_back(task);
    } else {
        waiters_.push_back({list, task});
    }
}

}  // namespace engine
