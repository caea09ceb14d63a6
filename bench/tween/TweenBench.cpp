// One step of 10,000 running float tweens (in-out sine, looping so they never end) through the
// manager, against a plain loop that advances 10,000 times, evaluates the same curve and calls
// the same setters. The figure is per step; divide by 10,000 for the cost per tween. On the
// release build it stands near 3x its baseline: each tween is its own heap object, with its
// settings and callbacks beside the state a step reads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "util/BaselineReporter.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kStep = 1.0 / 60.0;
constexpr float kDuration = 2.0f;

using Setter = std::function<void(const float&)>;

std::vector<Setter> MakeSetters(std::vector<float>& values) {
    std::vector<Setter> setters;
    for (float& v : values)
        setters.emplace_back([&v](const float& x) { v = x; });
    return setters;
}

void BM_Tweens(benchmark::State& state) {
    engine::Engine engine;
    std::vector<float> values(kTweens, 0.0f);
    std::vector<Setter> setters = MakeSetters(values);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine::Tweens::To<float>([v] { return *v; }, setters[static_cast<size_t>(i)],
                                  static_cast<float>(i), kDuration)
            ->SetEase(engine::Ease::InOutSine)
            .SetLoops(-1);
    }
    engine::TweenManager& manager = engine::TweenManager::Current();
    for (auto _ : state) {
        manager.Step(kStep, kStep);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Tweens)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f);
    std::vector<Setter> setters = MakeSetters(values);
    std::vector<double> elapsed(kTweens, 0.0);
    for (auto _ : state) {
        for (size_t i = 0; i < kTweens; ++i) {
            elapsed[i] = std::fmod(elapsed[i] + kStep, kDuration);
            const float eased =
                engine::Easing::Evaluate(engine::Ease::InOutSine, static_cast<float>(elapsed[i]),
                                         kDuration, engine::Easing::kDefaultOvershoot, 0.0f);
            setters[i](static_cast<float>(i) * eased);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return RunAgainstBaseline(argc, argv, "BM_Tweens", "BM_PlainLoop");
}
