#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>

#include "engine/task/Wait.h"

namespace engine {

// A stepwise task: a C++20 coroutine that suspends on a Wait and is stepped like an enumerator.
// The frame is created suspended; MoveNext runs it to its next wait or to its end. Destroying the
// Task destroys the frame, so its locals are released and nothing resumes it again.
//
// Inside a task: `co_await NextFrame{}` (or `co_await nullptr`), `co_await WaitForSeconds{2}`,
// `co_await WaitForSecondsRealtime{1}`, `co_await WaitForEndOfFrame{}`, `co_await handle`,
// `co_await operation`, `co_await someWait` (a runtime Wait), and `co_await SubTask()`, which runs
// the sub-task's first step at once and continues the caller in the same step when it ends; while
// it runs, the caller's Current() is the sub-task's wait. An exception thrown by a sub-task
// surfaces at the caller's co_await; one that escapes the task ends it and leaves MoveNext.
//
// Coroutine lambdas must not capture by reference what dies before the task; pass by value.
class Task {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept;
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Runs one step. True when the task suspended on a wait (read it with Current()); false once it
    // has ended. Rethrows the exception that ended the task, once.
    bool MoveNext();
    // The wait the task is suspended on (the innermost sub-task's). NextFrame when not suspended.
    const Wait& Current() const;
    // True for an empty task and for one that has run to its end.
    bool Done() const { return !handle_ || handle_.done(); }
    bool Valid() const { return static_cast<bool>(handle_); }

  private:
    struct WaitAwaiter;
    struct SubTaskAwaiter;
    struct OwnedSubTaskAwaiter;

    explicit Task(Handle h) : handle_(h) {}
    // Steps the innermost sub-task, then the task itself once its sub-task has ended. Never
    // touches a Task object, so the owner may move while a step runs.
    static bool Resume(Handle h);

    Handle handle_;
};

struct Task::WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
};

struct Task::SubTaskAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const;
};

struct Task::OwnedSubTaskAwaiter : SubTaskAwaiter {
    Task owned;
    explicit OwnedSubTaskAwaiter(Task&& t) : SubTaskAwaiter{t.handle_}, owned(std::move(t)) {}
};

struct Task::promise_type {
    Wait current;
    Handle child;  // the sub-task being awaited, if any
    std::exception_ptr error;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() { error = std::current_exception(); }

    WaitAwaiter await_transform(Wait wait) {
        current = std::move(wait);
        return {};
    }
    WaitAwaiter await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
    SubTaskAwaiter await_transform(Task& task) { return {task.handle_}; }
    OwnedSubTaskAwaiter await_transform(Task&& task) {
        return OwnedSubTaskAwaiter(std::move(task));
    }
};

}  // namespace engine
