// The renderer against its plain reference under Google Benchmark (native build). Every case
// runs in this one process, so the ratios printed at the end come from one run.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench_cases.h"
#include "parallel_render.h"
#include "png_file.h"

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
    // What `aurelind render --size 640x480` does between starting and writing its file: the
    // default sky and its PNG, on one thread and on two.
    for (unsigned threads : {1u, 2u}) {
        const std::string name = "cli640png/defaults/threads" + std::to_string(threads);
        units[name] = 640.0 * 480.0;
        benchmark::RegisterBenchmark(name.c_str(),
                                     [threads](benchmark::State& state) {
                                         for (auto _ : state) {
                                             RenderRequest request;
                                             request.threads = threads;
                                             Image image{640, 480, 3, std::vector<uint8_t>(640 * 480 * 3)};
                                             PngEncoder png(image);
                                             renderImage(defaultParameters(), request, image.pixels.data(), nullptr,
                                                         [&png] { png.compressBands(); });
                                             std::vector<uint8_t> file;
                                             std::string error;
                                             png.finish(file, error);
                                             benchmark::DoNotOptimize(file.data());
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5);
    }
    CollectingReporter reporter(units);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return printSummary(reporter.perUnit, identical, "native") ? 0 : 1;
}
