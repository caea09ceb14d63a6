/*
 * Steps a chain of coroutine frames in which each promise points to the sub-task it awaits. A step
 * goes to the innermost frame, and control moves outwards as sub-tasks end. An escaping exception
 * is parked in its promise until the awaiting caller or MoveNext rethrows it.
 */
#include "engine/task/Task.h"

#include <utility>

namespace engine {

Task::Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        // Both handles are settled before the old frame dies, as its locals' destructors may run
        // code that reaches this Task.
        Handle old = std::exchange(handle_, std::exchange(other.handle_, nullptr));
        if (old) old.destroy();
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

bool Task::Resume(Handle h) {
    promise_type& promise = h.promise();
    if (promise.child) {
        if (Resume(promise.child)) return true;
        // Cleared before the parent runs on, since that may free the child's frame or await a new
        // one.
        promise.child = nullptr;
    }
    h.resume();
    return !h.done();
}

bool Task::MoveNext() {
    Handle h = handle_;
    if (!h || h.done()) return false;
    if (Resume(h)) return true;
    // Taken out of the promise, so a later MoveNext just returns false.
    if (std::exception_ptr error = std::exchange(h.promise().error, nullptr)) {
        std::rethrow_exception(error);
    }
    return false;
}

const Wait& Task::Current() const {
    static const Wait kNextFrame{};
    if (!handle_ || handle_.done()) return kNextFrame;
    Handle h = handle_;
    while (h.promise().child)
        h = h.promise().child;
    return h.promise().current;
}

bool Task::SubTaskAwaiter::await_suspend(Handle parent) {
    if (!Resume(child)) return false;  // ended in its first step: continue the caller now
    parent.promise().child = child;
    return true;
}

void Task::SubTaskAwaiter::await_resume() const {
    if (!child) return;
    if (std::exception_ptr error = std::exchange(child.promise().error, nullptr)) {
        std::rethrow_exception(error);
    }
}

}  // namespace engine
