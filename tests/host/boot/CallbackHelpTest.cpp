/*
 * Queues actions from one or many threads and runs them with DoAction on the test's thread. The
 * queue is static and shared by all tests here, so each one drains what it queued before its
 * captured locals go away. The checks cover order, running exactly once, actions that throw, and
 * queueing while a pass is under way.
 */
#include "host/boot/CallbackHelp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::LogLevel;
using host::CallbackHelp;

TEST(CallbackHelp, RunsInOrderOnceAndEmptiesTheQueue) {
    // A pass over an empty queue must do nothing.
    CallbackHelp::DoAction();
    std::vector<int> ran;
    for (int i = 0; i < 3; ++i)
        CallbackHelp::CallOnMainThread([&ran, i] { ran.push_back(i); });
    CallbackHelp::DoAction();
    // Would run the actions a second time if the first pass had left them queued.
    CallbackHelp::DoAction();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

// The first action queues enough to move the queue's storage while it still runs, then reads
// its own captures.
TEST(CallbackHelp, ActionsQueuedDuringThePassRunInItAfterTheEarlierOnes) {
    std::vector<int> ran;
    CallbackHelp::CallOnMainThread([&ran, tag = 100] {
        for (int i = 0; i < 64; ++i)
            CallbackHelp::CallOnMainThread([&ran, i] { ran.push_back(i); });
        ran.push_back(tag);
    });
    CallbackHelp::CallOnMainThread([&ran] { ran.push_back(-1); });
    CallbackHelp::DoAction();

    ASSERT_EQ(ran.size(), 66u);
    EXPECT_EQ(ran[0], 100);
    EXPECT_EQ(ran[1], -1);
    // The 64 nested actions follow the two queued up front, hence the offset: ran[2] is 0 and
    // ran[65] is 63.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(ran[2 + i], i);
    CallbackHelp::DoAction();
    EXPECT_EQ(ran.size(), 66u);
}

TEST(CallbackHelp, ThrowingActionIsLoggedAndTheRestRunOnce) {
    engine::LogCapture log;
    int runs = 0;
    CallbackHelp::CallOnMainThread([&runs] { ++runs; });
    CallbackHelp::CallOnMainThread([] { throw std::runtime_error("disk on fire"); });
    // An int has no what(), so this takes the path for exceptions not derived from std::exception.
    // It must be logged too, which makes the count 2.
    CallbackHelp::CallOnMainThread([] { throw 42; });
    CallbackHelp::CallOnMainThread([&runs] { ++runs; });
    CallbackHelp::DoAction();
    CallbackHelp::DoAction();

    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "disk on fire"));
    EXPECT_EQ(log.Count("CallbackHelp.DoAction Exception : "), 2u);
}

// A producer that queues while a pass runs waits for it and is served by the next pass; the
// pass's final clear must not drop its action.
TEST(CallbackHelp, ActionFromAnotherThreadDuringThePassRunsInTheNextPass) {
    std::atomic<bool> ranLate = false;
    std::thread producer;
    CallbackHelp::CallOnMainThread([&] {
        // The thread is started here but joined after the pass. Its call waits for the pass to
        // end, so a join inside this action would never return.
        producer = std::thread([&] { CallbackHelp::CallOnMainThread([&] { ranLate = true; }); });
    });
    CallbackHelp::DoAction();
    // Makes sure the late action is queued before the second pass looks for it.
    producer.join();
    EXPECT_FALSE(ranLate);
    CallbackHelp::DoAction();
    EXPECT_TRUE(ranLate);
}

TEST(CallbackHelp, ProducersOnManyThreadsAreEachServedOnceInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&seen, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // The vectors need no lock, because producers only queue and the push_back runs
                // inside DoAction on the test's thread.
                CallbackHelp::CallOnMainThread([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    auto total = [&seen] {
        size_t n = 0;
        for (const auto& s : seen)
            n += s.size();
        return n;
    };
    // Passes overlap with the producers until 4 * 5000 = 20000 actions have run. A lost action
    // would keep this loop from ending.
    while (total() < size_t{kThreads} * kPerThread)
        CallbackHelp::DoAction();
    for (auto& p : producers)
        p.join();
    // Gives an action left behind by mistake the chance to run again and push a size above 5000.
    CallbackHelp::DoAction();

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), size_t{kPerThread}) << "thread " << t;
        // Order is promised within one thread only; how the threads interleave is left open.
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

}  // namespace
