// A frame of 10,000 enabled components with a trivial Update, against a plain loop of virtual
// calls over 10,000 heap objects. Both figures are per component.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kCount = 10000;

int ticks = 0;

class Ticker : public engine::Behaviour {
  public:
    void Update() override { ++ticks; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};

struct PlainTicker : PlainBase {
    void Update() override { ++ticks; }
};

void PerComponent(benchmark::State& state) {
    state.counters["per_component"] = benchmark::Counter(
        kCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kCount; ++i)
        engine::GameObject::Create("o")->AddComponent<Ticker>();
    engine.RunFrame();  // Start
    for (auto _ : state) {
        engine.RunFrame();
    }
    benchmark::DoNotOptimize(ticks);
    PerComponent(state);
}
BENCHMARK(BM_EngineFrame);

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kCount; ++i)
        objects.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (auto& o : objects) {
            PlainBase* p = o.get();
            benchmark::DoNotOptimize(p);  // keeps the call a real virtual call
            p->Update();
        }
    }
    benchmark::DoNotOptimize(ticks);
    PerComponent(state);
}
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace

BENCHMARK_MAIN();
