/*
 * Runs delayed jobs on one thread. After files a job under its due time and wakes Run, which
 * sleeps until the earliest one is due. The destructor sets the stop flag, wakes the thread and
 * joins it, so it waits for a job in progress.
 */
#include "host/sdk/services/TimedWorker.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Mutex.h"

namespace host {

// Run may start before this constructor ends, so `thread_` must stay the last member: the others
// are then already built.
TimedWorker::TimedWorker(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

TimedWorker::~TimedWorker() {
    {
        engine::MutexLock lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void TimedWorker::After(double seconds, std::function<void()> job) {
    // Held within what the clock can count from now: a wait of decades is never, in a run, and
    // a longer one would not convert.
    constexpr double kLongest = 1e9;
    double wait = seconds > 0 ? std::min(seconds, kLongest) : 0;
    auto due = Clock::now() +
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
    {
        engine::MutexLock lock(mutex_);
        jobs_.emplace(due, std::move(job));
    }
    // The new job may be due before the one Run is waiting for.
    wake_.notify_all();
}

void TimedWorker::Run() {
    engine::MutexLock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            lock.Wait(wake_);
            continue;
        }
        auto first = jobs_.begin();
        if (first->first > Clock::now()) {
            lock.WaitUntil(wake_, first->first);
            continue;
        }
        auto job = std::move(first->second);
        jobs_.erase(first);
        // Unlocked so that the job itself, or another thread, can call After meanwhile.
        lock.Unlock();
        RunJob(job);
        lock.Lock();
    }
}

void TimedWorker::RunJob(const std::function<void()>& job) const {
    try {
        job();
    } catch (const std::exception& e) {
        engine::Log::Error("{0}: a job failed: {1}", name_, e.what());
    }
}

}  // namespace host
