#pragma once
// Benchmarks here are judged as ratios against a baseline measured in the
// same run, so machine speed and load cancel out. This main() runs the
// registered benchmarks several times each (5 unless
// --benchmark_repetitions says otherwise), then prints each
// measured/baseline ratio of the best repetitions with its limit and
// whether it holds, and how far the repetitions of each side spread: one
// sample per side swings with whatever else the machine does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace he::bench {

struct Ratio {
    std::string measured;  // benchmark name
    std::string baseline;  // benchmark name
    double limit;          // measured / baseline must stay at or under this
};

// A benchmark whose best repetition must stay under a time of its own.
struct Ceiling {
    std::string measured;  // benchmark name
    double seconds;        // per iteration
};

// The repetitions of one benchmark, in seconds of CPU time per iteration.
struct Samples {
    std::vector<double> seconds;
    double min() const { return *std::min_element(seconds.begin(), seconds.end()); }
    double max() const { return *std::max_element(seconds.begin(), seconds.end()); }
    double median() const {
        std::vector<double> s = seconds;
        std::sort(s.begin(), s.end());
        size_t n = s.size();
        return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2.0;
    }
    // Share by which the slowest repetition exceeds the fastest.
    double spread() const { return min() > 0 ? max() / min() - 1.0 : 0.0; }
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                samples_[plain_name(r.benchmark_name())].seconds.push_back(r.GetAdjustedCPUTime() /
                                                                benchmark::GetTimeUnitMultiplier(r.time_unit));
        ConsoleReporter::ReportRuns(runs);
    }
    // Prints the ratios; returns how many are over their limit.
    int print(const std::vector<Ratio>& ratios) const {
        int over = 0;
        for (const Ratio& r : ratios) {
            auto m = samples_.find(r.measured), b = samples_.find(r.baseline);
            if (m == samples_.end() || b == samples_.end() || b->second.min() <= 0) {
                // Left out by a filter, or named wrong: say so rather than print nothing.
                std::printf("ratio %-40s / %-40s not measured in this run\n", r.measured.c_str(), r.baseline.c_str());
                continue;
            }
            double ratio = m->second.min() / b->second.min();
            double median_ratio = m->second.median() / b->second.median();
            bool ok = ratio <= r.limit;
            over += !ok;
            std::printf("ratio %-40s / %-40s = %6.2f (limit %.2f) %s\n", r.measured.c_str(), r.baseline.c_str(), ratio,
                        r.limit, ok ? "ok" : "OVER");
            std::printf("      best of %zu: %s vs %s; medians give %.2f; spread %.0f%% and %.0f%%\n", m->second.seconds.size(),
                        time_text(m->second.min()).c_str(), time_text(b->second.min()).c_str(), median_ratio,
                        100.0 * m->second.spread(), 100.0 * b->second.spread());
        }
        return over;
    }
    // Prints the ceilings; returns how many are over.
    int print(const std::vector<Ceiling>& ceilings) const {
        int over = 0;
        for (const Ceiling& c : ceilings) {
            auto m = samples_.find(c.measured);
            if (m == samples_.end()) {
                std::printf("ceiling %-40s not measured in this run\n", c.measured.c_str());
                continue;
            }
            bool ok = m->second.min() <= c.seconds;
            over += !ok;
            std::printf("ceiling %-40s best of %zu %s, median %s (limit %s) %s; spread %.0f%%\n", c.measured.c_str(),
                        m->second.seconds.size(), time_text(m->second.min()).c_str(), time_text(m->second.median()).c_str(),
                        time_text(c.seconds).c_str(), ok ? "ok" : "OVER", 100.0 * m->second.spread());
        }
        return over;
    }

private:
    // A run's name without the settings the library appends ("/iterations:2"),
    // so that ratios name benchmarks as they are registered.
    static std::string plain_name(std::string name) {
        for (const char* setting : {"/iterations:", "/repeats:", "/min_time:"}) {
            size_t at = name.find(setting);
            if (at == std::string::npos) continue;
            size_t end = name.find('/', at + 1);
            name.erase(at, end == std::string::npos ? std::string::npos : end - at);
        }
        return name;
    }

    static std::string time_text(double seconds) {
        char buf[32];
        if (seconds >= 1e-3)
            std::snprintf(buf, sizeof buf, "%.3f ms", seconds * 1e3);
        else
            std::snprintf(buf, sizeof buf, "%.3f us", seconds * 1e6);
        return buf;
    }

    std::map<std::string, Samples> samples_;
};

inline int run_with_ratios(int argc, char** argv, const std::vector<Ratio>& ratios, const std::vector<Ceiling>& ceilings = {}) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitions_given = std::any_of(args.begin(), args.end(), [](const char* a) {
        return std::strncmp(a, "--benchmark_repetitions", 23) == 0;
    });
    static char default_repetitions[] = "--benchmark_repetitions=5";
    if (!repetitions_given) args.push_back(default_repetitions);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print(ratios);
    reporter.print(ceilings);
    benchmark::Shutdown();
    return 0;  // a ratio over its limit is a finding to report, not a crash
}

}  // namespace he::bench
