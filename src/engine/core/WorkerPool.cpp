/*
 * Runs queued jobs on a small set of threads started on first use. Run appends to a locked queue
 * and wakes one worker, which takes the front job and runs it with the lock released. WaitIdle
 * checks the count of running jobs as well as the queue, because an empty queue can still have
 * work in progress.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Mutex.h"

namespace engine {

namespace {

class Pool {
  public:
    Pool() {
        // hardware_concurrency may return 0, which becomes -1 and clamps to 2; 4 gives 3 threads
        // and 16 gives 4.
        int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 2, 4);
        // Threads start in the constructor body, once the fields declared after threads_ are
        // initialized too.
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] { Work(); });
    }
    ~Pool() {
        {
            MutexLock lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    void Push(std::function<void()> job) {
        {
            MutexLock lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    void WaitIdle() {
        MutexLock lock(mutex_);
        // A job must not wait here: its own active_ count would keep the loop going.
        while (!jobs_.empty() || active_ != 0)
            lock.Wait(idle_);
    }

    int size() const { return static_cast<int>(threads_.size()); }

  private:
    // One lock per job: the one that takes the next job also counts the last one done.
    void Work() {
        MutexLock lock(mutex_);
        for (;;) {
            while (!stopping_ && jobs_.empty())
                lock.Wait(wake_);
            // An empty queue here means stopping_ is set, so jobs still queued at shutdown run
            // before the workers exit.
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            ++active_;
            lock.Unlock();
            RunGuarded("Worker job", nullptr, job);
            job = nullptr;  // what it holds is released outside the lock
            lock.Lock();
            if (--active_ == 0 && jobs_.empty()) idle_.notify_all();
        }
    }

    Mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_ GUARDED_BY(mutex_);
    std::vector<std::thread> threads_;
    int active_ GUARDED_BY(mutex_) = 0;
    bool stopping_ GUARDED_BY(mutex_) = false;
};

std::atomic<bool> poolStarted{false};

Pool& ThePool() {
    static Pool pool;
    poolStarted = true;
    return pool;
}

}  // namespace

void WorkerPool::Run(std::function<void()> job) {
    ThePool().Push(std::move(job));
}

void WorkerPool::WaitIdle() {
    // Waiting before any job was queued does not start the threads.
    if (poolStarted) ThePool().WaitIdle();
}

int WorkerPool::ThreadCount() {
    return ThePool().size();
}

}  // namespace engine
