#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// Which time of a run the comparison with its baseline uses.
enum class BaselineClock {
    Wall,
    // The benchmark thread's own CPU time: what a frame costs the host when a GL driver's
    // threads rasterise beside it.
    Cpu,
};

// The console report, followed by the time of one benchmark as a share of its baseline's.
class BaselineReporter : public benchmark::ConsoleReporter {
  public:
    BaselineReporter(std::string figure, std::string baseline, BaselineClock clock)
        : figure_(std::move(figure)), baseline_(std::move(baseline)), clock_(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times_[run.run_name.function_name] =
                clock_ == BaselineClock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        if (!times_.count(figure_) || !times_.count(baseline_)) return;
        double ratio = times_[figure_] / times_[baseline_];
        std::printf("%s takes %.2fx the %s of %s (throughput %.0f%% of it)\n", figure_.c_str(),
                    ratio, clock_ == BaselineClock::Cpu ? "CPU time" : "time", baseline_.c_str(),
                    100.0 / ratio);
    }

  private:
    std::string figure_;
    std::string baseline_;
    BaselineClock clock_;
    std::map<std::string, double> times_;
};

// Runs the registered benchmarks with the reporter above.
inline int RunAgainstBaseline(int argc, char** argv, const char* figure, const char* baseline,
                              BaselineClock clock = BaselineClock::Wall) {
    benchmark::Initialize(&argc, argv);
    BaselineReporter reporter(figure, baseline, clock);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
