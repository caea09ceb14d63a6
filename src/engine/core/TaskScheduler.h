#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace engine {

class Component;

// Runs the stepwise tasks of the engine's components: first step at Start, later steps in the
// frame's task phase (or at the end of the frame) once their wait is over, in the order they
// were started. A wait set in a frame is first checked in the next frame's task phase, so
// "next frame" means exactly that. Also runs components' delayed calls (Invoke). Main thread only.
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
    size_t RunningCount() const { return running_; }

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
    size_t running_ = 0;
    int busy_ = 0;
    bool atEndOfFrame_ = false;
    bool hasFinished_ = false;
};

}  // namespace engine
