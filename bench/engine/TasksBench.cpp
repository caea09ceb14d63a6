// Resuming 10,000 tasks that wait for the next frame, against resuming 10,000 bare coroutines.
// Both figures are per resumed task.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Task.h"

namespace {

constexpr int kCount = 10000;

long steps = 0;

// Each resumption does one increment and suspends again without ever finishing, so a frame of the
// benchmark always has the same kCount tasks to resume.
engine::Task Looping() {
    for (;;) {
        ++steps;
        co_await engine::NextFrame{};
    }
}

void PerTask(benchmark::State& state) {
    // The rate flag multiplies kCount by the iterations and divides by the time, and kInvert turns
    // that into time per task: an iteration of 1 ms shows as 100 ns.
    state.counters["per_task"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EngineTaskFrame(benchmark::State& state) {
    engine::Engine engine;
    auto* host = engine::GameObject::Create("host")->AddComponent<engine::Behaviour>();
    for (int i = 0; i < kCount; ++i)
        host->StartCoroutine(Looping());
    // An untimed frame, so whatever the first frame does once for new objects and tasks stays out
    // of the figures.
    engine.RunFrame();
    for (auto _ : state) {
        engine.RunFrame();
    }
    benchmark::DoNotOptimize(steps);
    PerTask(state);
}
BENCHMARK(BM_EngineTaskFrame);

struct Bare {
    struct promise_type {
        Bare get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Creating the coroutine runs none of its body; the first increment happens at the first
        // resume, inside the timed loop.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare BareLooping() {
    for (;;) {
        ++steps;
        co_await std::suspend_always{};
    }
}

void BM_BareCoroutineResume(benchmark::State& state) {
    std::vector<std::coroutine_handle<Bare::promise_type>> handles;
    // Bare has no destructor, so the handle outlives the temporary it is copied from, and the
    // frames live until the destroy loop below.
    for (int i = 0; i < kCount; ++i)
        handles.push_back(BareLooping().handle);
    for (auto _ : state) {
        for (auto h : handles)
            h.resume();
    }
    for (auto h : handles)
        h.destroy();
    benchmark::DoNotOptimize(steps);
    PerTask(state);
}
BENCHMARK(BM_BareCoroutineResume);

}  // namespace

BENCHMARK_MAIN();
