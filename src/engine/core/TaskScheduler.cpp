#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Waits are given in float seconds and frames add up 1/60 s steps: a deadline met to within that
// rounding counts as met, so 0.1 s on the fixed clock is exactly 6 frames.
double Deadline(double now, float seconds) {
    double s = static_cast<double>(seconds);
    return now + s - (1e-9 + std::fabs(s) * std::numeric_limits<float>::epsilon());
}

enum Kind : uint8_t {
    kNextFrame = 0,
    kSeconds = 1,
    kRealSeconds = 2,
    kEndOfFrame = 3,
    kTaskHandle = 4,
    kOperation = 5,
};
static_assert(std::variant_size_v<Wait> == 6, "one Kind per Wait alternative");

}  // namespace

TaskScheduler::~TaskScheduler() {
    StopEverything();
}

void TaskScheduler::StopEverything() {
    // Frames are destroyed one by one, so their locals may still stop or start tasks.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].task.Valid()) StopEntry(entries_[i]);
    }
    delayed_.clear();
    Compact();
}

uint32_t TaskScheduler::AllocateSlot() {
    if (!freeSlots_.empty()) {
        uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    slots_.push_back({});
    return static_cast<uint32_t>(slots_.size() - 1);
}

TaskHandle TaskScheduler::Start(Task task, Component* owner) {
    if (!task.Valid()) return {};
    uint32_t slot = AllocateSlot();
    Entry entry;
    entry.task = std::move(task);
    entry.owner = owner;
    entry.slot = slot;
    entries_.push_back(std::move(entry));
    slots_[slot].entry = static_cast<uint32_t>(entries_.size() - 1);
    if (owner) ++owner->taskCount_;
    ++running_;
    TaskHandle handle{slot, slots_[slot].generation};
    Step(entries_.size() - 1);
    return handle;
}

uint32_t TaskScheduler::EntryIndex(TaskHandle handle) const {
    if (handle.slot >= slots_.size()) return kNoEntry;
    const Slot& s = slots_[handle.slot];
    return s.generation == handle.generation ? s.entry : kNoEntry;
}

TaskScheduler::Entry* TaskScheduler::Find(TaskHandle handle) {
    uint32_t index = EntryIndex(handle);
    return index == kNoEntry ? nullptr : &entries_[index];
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    return EntryIndex(handle) != kNoEntry;
}

void TaskScheduler::Stop(TaskHandle handle, const Component* owner) {
    Entry* entry = Find(handle);
    if (entry && (!owner || entry->owner == owner)) StopEntry(*entry);
}

void TaskScheduler::StopAll(const Component* owner) {
    if (!owner || owner->taskCount_ == 0) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].task.Valid() && entries_[i].owner == owner) StopEntry(entries_[i]);
    }
}

void TaskScheduler::StopEntry(Entry& entry) {
    if (entry.stepping) {
        entry.stopRequested = true;
    } else {
        Finish(entry);
    }
}

void TaskScheduler::Finish(Entry& entry) {
    Task ended = std::move(entry.task);
    Slot& slot = slots_[entry.slot];
    slot.entry = kNoEntry;
    ++slot.generation;
    freeSlots_.push_back(entry.slot);
    if (entry.owner) --entry.owner->taskCount_;
    entry.owner = nullptr;
    --running_;
    hasFinished_ = true;
    // `ended` goes out of scope last: destroying the frame may re-enter the scheduler, after which
    // `entry` must not be touched.
}

void TaskScheduler::Step(size_t index) {
    ++busy_;
    entries_[index].stepping = true;
    bool waiting = false;
    RunGuarded("Task", entries_[index].owner, [&] { waiting = entries_[index].task.MoveNext(); });
    --busy_;
    // The step may have started tasks (entries_ grew), so look the entry up again.
    Entry& entry = entries_[index];
    entry.stepping = false;
    if (waiting && !entry.stopRequested) {
        RecordWait(entry);
    } else {
        Finish(entry);
    }
}

void TaskScheduler::RecordWait(Entry& entry) {
    const Wait& wait = entry.task.Current();
    entry.wait = &wait;
    entry.kind = static_cast<uint8_t>(wait.index());
    entry.waitFrame = Time::frameCount();
    entry.waitSetAtEndOfFrame = atEndOfFrame_;
    switch (entry.kind) {
        case kSeconds:
            entry.deadline = Deadline(Time::timeAsDouble(), std::get<WaitForSeconds>(wait).seconds);
            break;
        case kRealSeconds:
            entry.deadline = Deadline(Time::realtimeSinceStartup(),
                                      std::get<WaitForSecondsRealtime>(wait).seconds);
            break;
        case kOperation:
            if (!std::get<AsyncOperationPtr>(wait)) entry.kind = kNextFrame;
            break;
        default:
            break;
    }
}

bool TaskScheduler::Ready(const Entry& entry) const {
    switch (entry.kind) {
        case kNextFrame:
            return true;
        case kSeconds:
            return Time::timeAsDouble() >= entry.deadline;
        case kRealSeconds:
            return Time::realtimeSinceStartup() >= entry.deadline;
        case kTaskHandle:
            return !IsRunning(std::get<TaskHandle>(*entry.wait));
        case kOperation:
            return std::get<AsyncOperationPtr>(*entry.wait)->isDone();
        default:
            return false;
    }
}

void TaskScheduler::ResumeReady() {
    ++busy_;
    const int64_t frame = Time::frameCount();
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (!entry.task.Valid() || entry.stepping || entry.waitFrame >= frame || !Ready(entry))
            continue;
        Step(i);
    }
    --busy_;
    Compact();
}

void TaskScheduler::ResumeEndOfFrame() {
    ++busy_;
    atEndOfFrame_ = true;
    const int64_t frame = Time::frameCount();
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[i];
        if (!entry.task.Valid() || entry.stepping || entry.kind != kEndOfFrame) continue;
        if (entry.waitFrame == frame && entry.waitSetAtEndOfFrame) continue;
        Step(i);
    }
    atEndOfFrame_ = false;
    --busy_;
    Compact();
}

void TaskScheduler::Compact() {
    if (busy_ > 0 || !hasFinished_) return;
    hasFinished_ = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.task.Valid(); }),
                   entries_.end());
    for (size_t i = 0; i < entries_.size(); ++i)
        slots_[entries_[i].slot].entry = static_cast<uint32_t>(i);
}

void TaskScheduler::Invoke(Component* owner, std::function<void()> fn, float seconds) {
    delayed_.push_back(
        {owner, Deadline(Time::timeAsDouble(), seconds), Time::frameCount(), std::move(fn)});
}

void TaskScheduler::CancelInvokes(const Component* owner) {
    for (DelayedCall& call : delayed_) {
        if (call.owner.Get() == owner) call.fn = nullptr;
    }
}

void TaskScheduler::RunInvokes() {
    const int64_t frame = Time::frameCount();
    const size_t count = delayed_.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall& call = delayed_[i];
        if (!call.fn || call.frame >= frame || Time::timeAsDouble() < call.due) continue;
        std::function<void()> fn = std::move(call.fn);
        call.fn = nullptr;
        Component* owner = call.owner.Get();
        if (owner) RunGuarded("Invoke", owner, fn);
    }
    std::erase_if(delayed_, [](const DelayedCall& c) { return !c.fn || !c.owner.IsAlive(); });
}

}  // namespace engine
