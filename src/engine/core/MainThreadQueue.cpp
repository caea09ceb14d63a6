/*
 * Carries jobs from the threads that post them to the one that drains them, through a single
 * mutex-guarded vector.
 */
#include "engine/core/MainThreadQueue.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> jobs;
};

Queue& Instance() {
    static Queue queue;
    return queue;
}

// Static initialisation runs on the thread that starts the program.
const std::thread::id mainThread = std::this_thread::get_id();

}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    auto& q = Instance();
    std::lock_guard lock(q.mutex);
    q.jobs.push_back(std::move(fn));
}

bool MainThreadQueue::IsMainThread() {
    return std::this_thread::get_id() == mainThread;
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        auto& q = Instance();
        std::lock_guard lock(q.mutex);
        // Taking the batch under the lock and running it afterwards lets a job call Post without
        // deadlock; what it posts waits for the next Drain.
        jobs.swap(q.jobs);
    }
    for (auto& job : jobs)
        job();
}

}  // namespace engine
