/*
 * RatioReporter prints each run as the console reporter does and keeps, per function name, a time
 * in seconds: the median aggregate when one is reported, else a single iteration's time. Finalize
 * looks up both names of every given pair, preferring the median, and prints the time with its
 * ratio to the baseline. runWithRatios adds repetitions unless the command line already sets them,
 * then runs every registered benchmark through this reporter.
 */
#pragma once
// Prints, after the usual table, each benchmark's median as a ratio to a
// baseline measured in the same run, so numbers compare across machines.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hq::bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Pairs of (benchmark, baseline) names as given to BENCHMARK.
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Keyed by the bare function name, which is what the pairs hold.
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Once a median is stored for a name, later single runs of it are not recorded; times
            // become seconds, so 12.5 reported in milliseconds is stored as 0.0125.
            if (median || (run.run_type == Run::RT_Iteration && !medians_.count(name)))
                (median ? medians_ : singles_)[name] =
                    run.GetAdjustedRealTime() * unitSeconds(run.time_unit);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nMedians against the baseline of the same run:\n");
        for (const auto& [name, baseline] : pairs_) {
            const double value = timeOf(name);
            const double base = timeOf(baseline);
            // A name with no recorded time reads 0, so its pair is left out and never divided by
            // zero.
            if (value <= 0 || base <= 0) continue;
            // With 0.0125 s against 0.005 s this prints 12.500 ms = 2.50 x and the baseline's
            // name.
            std::printf("  %-32s %9.3f ms = %7.2f x %s\n", name.c_str(), value * 1e3, value / base,
                        baseline.c_str());
        }
    }

  private:
    static double unitSeconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        default:
            return 1.0;
        }
    }
    double timeOf(const std::string& name) const {
        if (auto it = medians_.find(name); it != medians_.end()) return it->second;
        if (auto it = singles_.find(name); it != singles_.end()) return it->second;
        return 0;
    }

    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> medians_;
    std::map<std::string, double> singles_;
};

// Runs the registered benchmarks, five repetitions by default so medians exist.
inline int runWithRatios(int argc, char** argv,
                         std::vector<std::pair<std::string, std::string>> pairs) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    bool hasRepetitions = false;
    // Index 1 onward skips the program name; rfind at position 0 is a prefix test.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) hasRepetitions = true;
    // Aggregates-only comes only with the default repetitions; a user's own repetition count keeps
    // every repetition in the table.
    if (!hasRepetitions) {
        args.push_back(repetitions.data());
        args.push_back(aggregates.data());
    }
    // Initialize may drop the flags it recognises and lower count; the strings above outlive it
    // because args points into them.
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace hq::bench
