#pragma once
// A console reporter that also keeps each benchmark's best real time per
// iteration over its repetitions, for a summary line after the run: one
// repetition swings with whatever else the machine does. Real time, because
// GL work runs on Mesa's threads, which process CPU time would miss.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace he::bench {

class BestRealTimes : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            auto [it, fresh] = best_.emplace(r.run_name.function_name, r.GetAdjustedRealTime());
            if (!fresh) it->second = std::min(it->second, r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // In the benchmark's unit; 0 for one that did not run.
    double best(const std::string& name) const {
        auto it = best_.find(name);
        return it == best_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> best_;
};

}  // namespace he::bench
