/*
 * Checks how work crosses between threads: actions posted to MainThreadQueue from other threads
 * run on the main thread when the engine runs a frame, and WorkerPool jobs run off it and report
 * back through the same queue. An Engine is built first in each test, and its frames are what
 * drain the queue.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"
#include "support/Frames.h"

namespace {

using engine::MainThreadQueue;

TEST(MainThreadQueue, PostsFromManyThreadsRunOnceInOrderPerThread) {
    engine::Engine engine;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            if (!MainThreadQueue::IsMainThread()) ++offMain;
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadQueue::Post([&seen, t, i] {
                    EXPECT_TRUE(MainThreadQueue::IsMainThread());
                    // No lock is needed on seen, because the posted actions run on the main thread
                    // alone; the producers merely capture a reference to it.
                    seen[static_cast<size_t>(t)].push_back(i);
                });
            }
        });
    }
    // Frames drain while the producers are still posting.
    EXPECT_TRUE(support::RunFramesUntil(
        engine,
        [&] {
            size_t total = 0;
            for (auto& s : seen)
                total += s.size();
            return total >= kThreads * kPerThread;
        },
        {.wall = std::chrono::seconds(60)}, "every post having run"));
    for (std::thread& t : threads)
        t.join();
    // The count above would be reached even if an action were queued twice, so one more frame lets
    // any leftover run before the sizes are compared exactly.
    engine.RunFrame();
    EXPECT_EQ(offMain.load(), kThreads);
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i)
            EXPECT_EQ(s[static_cast<size_t>(i)], i);
    }
}

TEST(MainThreadQueue, PostedDuringADrainRunsNextFrameAndFailuresAreLogged) {
    engine::Engine engine;
    engine::LogCapture log;
    int ran = 0;
    // Queued ahead of the counting action, so that ran reaching 1 also proves that an exception
    // does not stop the actions behind it.
    MainThreadQueue::Post([] { throw std::runtime_error("bad action"); });
    MainThreadQueue::Post([&] {
        ++ran;
        // An action posted while the queue drains waits for the next frame, so ran is 1 after the
        // first frame and 2 after the second.
        MainThreadQueue::Post([&] { ++ran; });
    });
    engine.RunFrame();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad action"));
    engine.RunFrame();
    EXPECT_EQ(ran, 2);
}

TEST(WorkerPool, JobsRunOffTheMainThreadAndReportBack) {
    engine::Engine engine;
    constexpr int kJobs = 16;
    std::atomic<int> onWorkers{0};
    int reported = 0;
    for (int i = 0; i < kJobs; ++i) {
        engine::WorkerPool::Run([&] {
            if (!MainThreadQueue::IsMainThread()) ++onWorkers;
            MainThreadQueue::Post([&] { ++reported; });
        });
    }
    // A job posts its report before it ends, so once the pool is idle the 16 reports are queued
    // and a single frame runs them.
    engine::WorkerPool::WaitIdle();
    engine.RunFrame();
    EXPECT_EQ(onWorkers.load(), kJobs);
    EXPECT_EQ(reported, kJobs);
    EXPECT_GE(engine::WorkerPool::ThreadCount(), 2);
}

}  // namespace
