#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace engine {

class Component;

// Runs the stepwise tasks of the engine's components: first step at Start, later steps in the
// frame's task phase (or at the end of the frame) once their wait is over, in the order they
// were started. A wait set in a frame is first checked in the next frame's task phase, so
// "next frame" means exactly that. Also runs components' delayed calls (Invoke). Main thread only.
//
// Waiting tasks are not polled: each wait puts its task where the end of the wait finds it (the
// wake list for next-frame waits, finished operations and ended tasks; a deadline heap for
// timed waits; the end-of-frame list), so a frame costs what it resumes, not what waits.
class TaskScheduler {
  public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // Stops every task, whatever its owner.
    void StopEverything();

    // Runs the task's first step now and keeps it if it waits. `owner` may be null.
    TaskHandle Start(Task task, Component* owner);
    // Stops the task if `owner` owns it (any owner when null). Its frame is destroyed now, or right
    // after its current step when it is the task that asks.
    void Stop(TaskHandle handle, const Component* owner = nullptr);
    void StopAll(const Component* owner);
    bool IsRunning(TaskHandle handle) const;

    // Steps every task whose wait is over, except end-of-frame waits.
    void ResumeReady();
    // Steps the tasks waiting for the end of this frame.
    void ResumeEndOfFrame();

    void Invoke(Component* owner, std::function<void()> fn, float seconds);
    void CancelInvokes(const Component* owner);
    // Runs the delayed calls that are due.
    void RunInvokes();

  private:
    static constexpr uint32_t kNoEntry = UINT32_MAX;

    struct Slot {
        uint32_t generation = 1;
        uint32_t entry = kNoEntry;
    };
    struct Entry {
        Task task;
        Component* owner = nullptr;
        const Wait* wait = nullptr;  // lives in the suspended task's frame
        double deadline = 0.0;
        int64_t waitFrame = 0;
        uint32_t slot = 0;
        uint8_t kind = 0;
        bool waitSetAtEndOfFrame = false;
        bool stepping = false;
        bool stopRequested = false;
        std::vector<TaskHandle> waiters;  // tasks waiting for this one to end
    };
    struct Due {
        double deadline = 0.0;
        TaskHandle task;
        bool operator>(const Due& other) const { return deadline > other.deadline; }
    };
    struct DelayedCall {
        Ref<Component> owner;
        double due = 0.0;
        int64_t frame = 0;
        std::function<void()> fn;
    };

    uint32_t EntryIndex(TaskHandle handle) const;
    Entry* Find(TaskHandle handle);
    uint32_t AllocateSlot();
    TaskHandle HandleOf(const Entry& entry) const;
    static void PushDue(std::vector<Due>& heap, double deadline, TaskHandle task);
    void WakeDue(std::vector<Due>& heap, double now);
    // Moves the woken tasks into this pass's queue when they come after `last` in start order
    // and were there when the pass began; the others wait for the next pass.
    void QueueWoken(int64_t last, size_t count);
    // The next index of this pass: the least of the sorted start and the ones woken since.
    uint32_t NextInPass(size_t& at);
    void SortedIndices(const AsyncOperation::WakeList& tasks, std::vector<uint32_t>& indices) const;
    void Step(size_t index);
    void RecordWait(Entry& entry);
    bool Ready(const Entry& entry) const;
    void StopEntry(Entry& entry);
    void Finish(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<DelayedCall> delayed_;
    std::shared_ptr<AsyncOperation::WakeList> woken_ = std::make_shared<AsyncOperation::WakeList>();
    AsyncOperation::WakeList deferred_;  // woken, but not resumable in this pass
    AsyncOperation::WakeList endOfFrame_;
    std::vector<Due> scaledDue_;  // min-heaps by deadline
    std::vector<Due> realDue_;
    std::vector<uint32_t> pass_;  // sorted entry indices to look at in this pass
    std::vector<uint32_t> late_;  // min-heap of those woken during the pass
    int busy_ = 0;
    bool atEndOfFrame_ = false;
    bool hasFinished_ = false;
};

}  // namespace engine
