// The renderer against its plain reference in the 32-bit build, which has no Google Benchmark:
// the same cases, each run for at least half a second after one warm-up run, reported as wall
// time per run and per unit in the same summary as the native program.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "bench_cases.h"

int main(int argc, char** argv) {
    double minimumSeconds = 0.5;
    if (argc == 3 && std::strcmp(argv[1], "--min-time") == 0) minimumSeconds = std::atof(argv[2]);

    const bool identical = prepareBenchmarks(false);
    std::map<std::string, double> perUnit;
    std::printf("%-34s %12s %10s %14s\n", "case", "ms/run", "runs", "ns/unit");
    for (const BenchCase& c : benchCases(false)) {
        using Clock = std::chrono::steady_clock;
        c.run();
        long runs = 0;
        const Clock::time_point start = Clock::now();
        std::chrono::duration<double> elapsed{};
        do {
            c.run();
            ++runs;
            elapsed = Clock::now() - start;
        } while (elapsed.count() < minimumSeconds);
        const double nsPerRun = elapsed.count() * 1e9 / double(runs);
        perUnit[c.name] = nsPerRun / c.units;
        std::printf("%-34s %12.3f %10ld %14.2f\n", c.name.c_str(), nsPerRun / 1e6, runs,
                    perUnit[c.name]);
        std::fflush(stdout);
    }
    return printSummary(perUnit, identical, "win32") ? 0 : 1;
}
