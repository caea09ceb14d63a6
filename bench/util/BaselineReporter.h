#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Which time of a run the comparison with its baseline uses.
enum class BaselineClock {
    Wall,
    // The benchmark thread's own CPU time: what a frame costs the host when a GL driver's
    // threads rasterise beside it.
    Cpu,
};

// A benchmark and the baseline it is compared with.
struct BaselinePair {
    std::string figure;
    std::string baseline;
};

// The console report, followed by the time of each benchmark as a share of its baseline's.
class BaselineReporter : public benchmark::ConsoleReporter {
  public:
    BaselineReporter(std::vector<BaselinePair> pairs, BaselineClock clock)
        : pairs_(std::move(pairs)), clock_(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times_[run.run_name.function_name] =
                clock_ == BaselineClock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const BaselinePair& pair : pairs_) {
            if (!times_.count(pair.figure) || !times_.count(pair.baseline)) continue;
            double ratio = times_[pair.figure] / times_[pair.baseline];
            std::printf("%s takes %.2fx the %s of %s (throughput %.0f%% of it)\n",
                        pair.figure.c_str(), ratio,
                        clock_ == BaselineClock::Cpu ? "CPU time" : "time", pair.baseline.c_str(),
                        100.0 / ratio);
        }
    }

  private:
    std::vector<BaselinePair> pairs_;
    BaselineClock clock_;
    std::map<std::string, double> times_;
};

// Runs the registered benchmarks with the reporter above.
inline int RunAgainstBaselines(int argc, char** argv, std::vector<BaselinePair> pairs,
                               BaselineClock clock = BaselineClock::Wall) {
    benchmark::Initialize(&argc, argv);
    BaselineReporter reporter(std::move(pairs), clock);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

inline int RunAgainstBaseline(int argc, char** argv, const char* figure, const char* baseline,
                              BaselineClock clock = BaselineClock::Wall) {
    return RunAgainstBaselines(argc, argv, {{figure, baseline}}, clock);
}
