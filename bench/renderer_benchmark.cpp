// The renderer against its plain reference under Google Benchmark (native build). Every case
// runs in this one process, so the ratios printed at the end come from one run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench_cases.h"

namespace {

// Keeps each case's time per unit beside the usual console table: the fastest repetition, since
// interruptions only ever add time.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    explicit CollectingReporter(std::map<std::string, double> units) : units_(std::move(units)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string name = run.run_name.function_name;
            // The calling thread's processor time, which other work on a shared machine does not
            // inflate; wall time only where the case spreads over threads.
            const bool threaded = name.find("/threads") != std::string::npos;
            const double seconds = threaded ? run.real_accumulated_time : run.cpu_accumulated_time;
            double ns = seconds * 1e9 / double(run.iterations) / units_[name];
            auto found = perUnit.find(name);
            if (found == perUnit.end() || ns < found->second) perUnit[name] = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> perUnit;

private:
    std::map<std::string, double> units_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bool identical = prepareBenchmarks(true);
    std::map<std::string, double> units;
    for (const BenchCase& c : benchCases(true)) {
        units[c.name] = c.units;
        auto run = c.run;
        // Wall time: the threaded cases work on more than the calling thread.
        benchmark::RegisterBenchmark(c.name.c_str(),
                                     [run](benchmark::State& state) {
                                         for (auto _ : state) run();
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(3);
    }
    CollectingReporter reporter(units);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return printSummary(reporter.perUnit, identical, "native") ? 0 : 1;
}
