/*
 * Collects jobs under a mutex and runs them in posting order on the draining thread. Drain swaps
 * the pending list out and runs it unlocked, so a job may itself call Post; what it posts waits
 * for the next drain.
 */
#include "engine/core/MainThreadQueue.h"

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Mutex.h"

namespace engine {

namespace {

struct Queue {
    Mutex mutex;
    std::vector<std::function<void()>> pending GUARDED_BY(mutex);
    // Not guarded by the mutex: only Drain touches it, so drains must not overlap or nest.
    std::vector<std::function<void()>> running;  // reused between drains
    // Starts as whichever thread first uses the queue, until BindToCurrentThread replaces it.
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    Queue& q = TheQueue();
    MutexLock lock(q.mutex);
    q.pending.push_back(std::move(fn));
}

bool MainThreadQueue::IsMainThread() {
    return TheQueue().mainThread.load() == std::this_thread::get_id();
}

size_t MainThreadQueue::Drain() {
    Queue& q = TheQueue();
    {
        MutexLock lock(q.mutex);
        q.running.swap(q.pending);
    }
    for (auto& fn : q.running) {
        if (fn) RunGuarded("Main-thread action", nullptr, fn);
    }
    size_t count = q.running.size();
    q.running.clear();
    return count;
}

void MainThreadQueue::Clear() {
    Queue& q = TheQueue();
    MutexLock lock(q.mutex);
    q.pending.clear();
}

void MainThreadQueue::BindToCurrentThread() {
    TheQueue().mainThread.store(std::this_thread::get_id());
}

}  // namespace engine
