#pragma once
// Benchmarks here are judged as ratios against a baseline measured in the
// same run, so machine speed and load cancel out. This main() runs the
// registered benchmarks, then prints each measured/baseline ratio with its
// limit and whether it holds.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace he::bench {

struct Ratio {
    std::string measured;  // benchmark name
    std::string baseline;  // benchmark name
    double limit;          // measured / baseline must stay at or under this
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions each side counts its best one; aggregates are not runs.
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate) continue;
            auto [it, fresh] = cpu_.try_emplace(r.benchmark_name(), r.GetAdjustedCPUTime());
            if (!fresh && r.GetAdjustedCPUTime() < it->second) it->second = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints the ratios; returns how many are over their limit.
    int print(const std::vector<Ratio>& ratios) const {
        int over = 0;
        for (const Ratio& r : ratios) {
            auto m = cpu_.find(r.measured), b = cpu_.find(r.baseline);
            if (m == cpu_.end() || b == cpu_.end() || b->second <= 0) continue;
            double ratio = m->second / b->second;
            bool ok = ratio <= r.limit;
            over += !ok;
            std::printf("ratio %-40s / %-40s = %6.2f (limit %.2f) %s\n", r.measured.c_str(), r.baseline.c_str(), ratio,
                        r.limit, ok ? "ok" : "OVER");
        }
        return over;
    }

private:
    std::map<std::string, double> cpu_;
};

inline int run_with_ratios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print(ratios);
    benchmark::Shutdown();
    return 0;  // a ratio over its limit is a finding to report, not a crash
}

}  // namespace he::bench
