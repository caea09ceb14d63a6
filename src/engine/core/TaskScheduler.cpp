/*
 * Steps tasks that suspend between frames and finds those whose waits have ended without scanning
 * the rest. Start runs a task at once; after each step, RecordWait files its handle by the kind of
 * wait, or Finish frees it. ResumeReady and ResumeEndOfFrame turn filed handles back into sorted
 * entry indices and step them. Task code may call back into the scheduler, so entries_ can grow
 * during a step and is compacted only while busy_ is 0. Handles pair a slot with a generation, so
 * old ones left in a list resolve to nothing.
 */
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
    // The float nearest 0.1 lies slightly above it, at about 0.1000000015. Taking off 0.1 *
    // 1.19e-7 + 1e-9, about 1.3e-8, puts the deadline just below the sixth 1/60 s step.
    return now + s - (1e-9 + std::fabs(s) * std::numeric_limits<float>::epsilon());
}

// RecordWait stores the variant index of a Wait as its kind, so these values must follow the order
// of Wait's alternatives; the assertion checks only their count.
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

// A reused slot keeps the generation that Finish raised, so handles to its former task no longer
// match.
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
    // Taken before the first step: a task that ends in that step raises its slot's generation, and
    // the caller's handle must then count as ended, not match the slot's next task.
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

// A task's frame cannot be destroyed while its own code is on the stack, so a stop during its step
// is only noted, and Step finishes the task once MoveNext is done.
void TaskScheduler::StopEntry(Entry& entry) {
    if (entry.stepping) {
        entry.stopRequested = true;
    } else {
        Finish(entry);
    }
}

void TaskScheduler::Finish(Entry& entry) {
    // The emptied task marks the entry as ended for the Valid() checks in the loops and in
    // Compact. The bookkeeping below comes before the frame's destruction, so code in its
    // destructors already finds this task ended.
    Task ended = std::move(entry.task);
    Slot& slot = slots_[entry.slot];
    slot.entry = kNoEntry;
    ++slot.generation;
    freeSlots_.push_back(entry.slot);
    if (entry.owner) --entry.owner->taskCount_;
    entry.owner = nullptr;
    woken_->insert(woken_->end(), entry.waiters.begin(), entry.waiters.end());
    entry.waiters.clear();
    hasFinished_ = true;
    // `ended` goes out of scope last: destroying the frame may re-enter the scheduler, after which
    // `entry` must not be touched.
}

void TaskScheduler::Step(size_t index) {
    // Holds off Compact while a step is on the stack, so `index` stays right even if the task
    // calls StopEverything.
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

TaskHandle TaskScheduler::HandleOf(const Entry& entry) const {
    return {entry.slot, slots_[entry.slot].generation};
}

void TaskScheduler::PushDue(std::vector<Due>& heap, double deadline, TaskHandle task) {
    heap.push_back({deadline, task});
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
}

// Deadlines of stopped tasks stay in the heap until they pass; their handles are dropped later,
// when EntryIndex no longer resolves them.
void TaskScheduler::WakeDue(std::vector<Due>& heap, double now) {
    while (!heap.empty() && now >= heap.front().deadline) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        woken_->push_back(heap.back().task);
        heap.pop_back();
    }
}

void TaskScheduler::RecordWait(Entry& entry) {
    const Wait& wait = entry.task.Current();
    const TaskHandle self = HandleOf(entry);
    entry.wait = &wait;
    entry.kind = static_cast<uint8_t>(wait.index());
    entry.waitFrame = Time::frameCount();
    entry.waitSetAtEndOfFrame = atEndOfFrame_;
    switch (entry.kind) {
        case kNextFrame:
            woken_->push_back(self);
            break;
        case kSeconds:
            entry.deadline = Deadline(Time::timeAsDouble(), std::get<WaitForSeconds>(wait).seconds);
            PushDue(scaledDue_, entry.deadline, self);
            break;
        case kRealSeconds:
            entry.deadline = Deadline(Time::realtimeSinceStartup(),
                                      std::get<WaitForSecondsRealtime>(wait).seconds);
            PushDue(realDue_, entry.deadline, self);
            break;
        case kEndOfFrame:
            endOfFrame_.push_back(self);
            break;
        case kTaskHandle:
            if (Entry* other = Find(std::get<TaskHandle>(wait))) {
                other->waiters.push_back(self);
            } else {
                // That task has already ended, so no later Finish would wake this one.
                woken_->push_back(self);
            }
            break;
        case kOperation:
            if (const AsyncOperationPtr& operation = std::get<AsyncOperationPtr>(wait)) {
                operation->WakeOnDone(woken_, self);
            } else {
                // A null operation becomes a next-frame wait, because Ready would otherwise call
                // isDone through the null pointer.
                entry.kind = kNextFrame;
                woken_->push_back(self);
            }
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
        // Covers kEndOfFrame: such a task is left to ResumeEndOfFrame even if its handle turns up
        // on the wake list.
        default:
            return false;
    }
}

void TaskScheduler::QueueWoken(int64_t last, size_t count) {
    for (TaskHandle task : *woken_) {
        uint32_t index = EntryIndex(task);
        if (index == kNoEntry) continue;
        // With last = 3 and count = 8, a woken task at index 5 still gets its turn in this pass.
        // Index 2 has been passed and index 8 was started during the pass, so both wait for the
        // next one.
        if (static_cast<int64_t>(index) > last && index < count) {
            late_.push_back(index);
            std::push_heap(late_.begin(), late_.end(), std::greater<>());
        } else {
            deferred_.push_back(task);
        }
    }
    woken_->clear();
}

// Merges sorted pass_ with the late_ heap: {2, 7} and {5} come out as 2, 5, 7. An index present in
// both comes out twice, which is harmless because ResumeReady tests it anew.
uint32_t TaskScheduler::NextInPass(size_t& at) {
    if (!late_.empty() && (at == pass_.size() || late_.front() < pass_[at])) {
        std::pop_heap(late_.begin(), late_.end(), std::greater<>());
        uint32_t index = late_.back();
        late_.pop_back();
        return index;
    }
    return at < pass_.size() ? pass_[at++] : kNoEntry;
}

// A woken task is looked at in start order; it runs when its wait is over by the same test a
// scan of every task would make, so a stale or early wake-up is harmless.
void TaskScheduler::ResumeReady() {
    ++busy_;
    const int64_t frame = Time::frameCount();
    const size_t count = entries_.size();
    // Scaled time moves only in BeginFrame, so one look at this heap per pass is enough. Real time
    // can move while tasks run, so realDue_ is looked at again after each entry tried.
    WakeDue(scaledDue_, Time::timeAsDouble());
    if (!realDue_.empty()) WakeDue(realDue_, Time::realtimeSinceStartup());
    deferred_.clear();
    SortedIndices(*woken_, pass_);
    woken_->clear();
    late_.clear();
    for (size_t at = 0;;) {
        const uint32_t index = NextInPass(at);
        if (index == kNoEntry) break;
        if (index >= count) continue;
        const Entry& entry = entries_[index];
        if (!entry.task.Valid()) continue;
        // A wait recorded in frame 10 is not tested before frame 11, even if it is already over;
        // its handle is kept for the next pass.
        if (entry.stepping || entry.waitFrame >= frame) {
            deferred_.push_back(HandleOf(entry));
            continue;
        }
        // A task that is not ready needs no new filing, as RecordWait has done that. `entry` must
        // not be used after Step, which may reallocate entries_.
        if (Ready(entry)) Step(index);
        // Waits that ended during the step are looked at in this pass when their task comes later.
        if (!realDue_.empty()) WakeDue(realDue_, Time::realtimeSinceStartup());
        if (!woken_->empty()) QueueWoken(index, count);
    }
    // Swaps the contents and keeps the same list object, because operations were given the shared
    // pointer to it in RecordWait.
    woken_->swap(deferred_);
    --busy_;
    Compact();
}

void TaskScheduler::SortedIndices(const AsyncOperation::WakeList& tasks,
                                  std::vector<uint32_t>& indices) const {
    indices.clear();
    for (TaskHandle task : tasks) {
        uint32_t index = EntryIndex(task);
        if (index != kNoEntry) indices.push_back(index);
    }
    // Tasks are mostly woken in the order they ran, which is start order already.
    if (!std::is_sorted(indices.begin(), indices.end())) std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
}

void TaskScheduler::ResumeEndOfFrame() {
    ++busy_;
    atEndOfFrame_ = true;
    const int64_t frame = Time::frameCount();
    SortedIndices(endOfFrame_, pass_);
    endOfFrame_.clear();
    for (uint32_t index : pass_) {
        const Entry& entry = entries_[index];
        if (!entry.task.Valid() || entry.kind != kEndOfFrame) continue;
        // A wait set during an end-of-frame phase of this same frame is kept for the next frame.
        // The flag tells it apart from one set earlier in the frame, which is due now.
        if (entry.stepping || (entry.waitFrame == frame && entry.waitSetAtEndOfFrame)) {
            endOfFrame_.push_back(HandleOf(entry));
            continue;
        }
        Step(index);
    }
    atEndOfFrame_ = false;
    --busy_;
    Compact();
}

void TaskScheduler::Compact() {
    if (busy_ > 0 || !hasFinished_) return;
    hasFinished_ = false;
    // remove_if keeps the survivors in start order, which the passes rely on. Handles name slots
    // and not indices, so they stay good once the slots below have the new positions.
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
        // Only empties the function and leaves the erasing to RunInvokes, so a running call can
        // cancel others without shifting delayed_ under the loop.
        if (call.owner.Get() == owner) call.fn = nullptr;
    }
}

void TaskScheduler::RunInvokes() {
    const int64_t frame = Time::frameCount();
    const size_t count = delayed_.size();
    for (size_t i = 0; i < count; ++i) {
        DelayedCall& call = delayed_[i];
        // The frame test keeps a call queued in this frame for a later one, even with a delay of
        // 0.
        if (!call.fn || call.frame >= frame || Time::timeAsDouble() < call.due) continue;
        // Moved out before it runs, since the function may call Invoke and reallocate delayed_,
        // leaving `call` dangling. The emptied function also marks the call as used for the erase
        // below.
        std::function<void()> fn = std::move(call.fn);
        call.fn = nullptr;
        Component* owner = call.owner.Get();
        if (owner) RunGuarded("Invoke", owner, fn);
    }
    std::erase_if(delayed_, [](const DelayedCall& c) { return !c.fn || !c.owner.IsAlive(); });
}

}  // namespace engine
