// Throughput of the main-thread queue: 4 producer threads queue small actions while the main
// thread drains once per "frame" (no pacing), beside a plain mutex-guarded vector swap queue
// measured in the same run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "host/boot/CallbackHelp.h"

namespace {

constexpr int kProducers = 4;
constexpr int kPerProducer = 250'000;
constexpr int kRounds = 7;

struct HelpQueue {
    static void Post(std::function<void()> fn) {
        host::CallbackHelp::CallOnMainThread(std::move(fn));
    }
    static void Drain() { host::CallbackHelp::DoAction(); }
};

// The baseline: producers append under a mutex; the main thread swaps the vector out and runs
// it outside the lock.
struct SwapQueue {
    static inline std::mutex mutex;
    static inline std::vector<std::function<void()>> pending;
    static inline std::vector<std::function<void()>> running;

    static void Post(std::function<void()> fn) {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(fn));
    }
    static void Drain() {
        {
            std::lock_guard lock(mutex);
            std::swap(pending, running);
        }
        for (auto& fn : running)
            fn();
        running.clear();
    }
};

struct Result {
    double actionsPerSecond;
    long frames;
};

template <class Queue>
Result Measure() {
    long done = 0;  // touched by the actions, so only on the main thread
    std::atomic<bool> go = false;
    std::vector<std::thread> producers;
    for (int t = 0; t < kProducers; ++t) {
        producers.emplace_back([&] {
            while (!go.load(std::memory_order_acquire))
                std::this_thread::yield();
            for (int i = 0; i < kPerProducer; ++i)
                Queue::Post([&done] { ++done; });
        });
    }
    const long total = long{kProducers} * kPerProducer;
    long frames = 0;
    auto start = std::chrono::steady_clock::now();
    go.store(true, std::memory_order_release);
    while (done < total) {
        Queue::Drain();
        ++frames;
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (auto& p : producers)
        p.join();
    return {static_cast<double>(total) / seconds, frames};
}

Result Median(std::vector<Result> results) {
    std::sort(results.begin(), results.end(), [](const Result& a, const Result& b) {
        return a.actionsPerSecond < b.actionsPerSecond;
    });
    return results[results.size() / 2];
}

}  // namespace

int main() {
    std::vector<Result> help, swap;
    Measure<HelpQueue>();  // warm-up: grows the queue's storage once
    Measure<SwapQueue>();
    for (int round = 0; round < kRounds; ++round) {
        help.push_back(Measure<HelpQueue>());
        swap.push_back(Measure<SwapQueue>());
    }
    auto h = Median(help);
    auto s = Median(swap);
    std::printf("main-thread queue, %d producers x %d actions, median of %d rounds\n", kProducers,
                kPerProducer, kRounds);
    std::printf("  CallbackHelp (lock held for the pass): %7.2f M actions/s  (%ld frames)\n",
                h.actionsPerSecond / 1e6, h.frames);
    std::printf("  baseline (mutex + vector swap):        %7.2f M actions/s  (%ld frames)\n",
                s.actionsPerSecond / 1e6, s.frames);
    std::printf("  ratio CallbackHelp / baseline:         %7.2f\n",
                h.actionsPerSecond / s.actionsPerSecond);
}
