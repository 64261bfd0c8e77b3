// The renderer against its plain reference in the 32-bit build, which has no Google Benchmark:
// the same cases, each run at least three times and for at least half a second after one warm-up
// run; the fastest run is reported, as wall time per run and per unit, in the same summary as
// the native program.
// usage: renderer_timing [--min-time SECONDS] [--filter PART-OF-NAME]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "bench_cases.h"

int main(int argc, char** argv) {
    double minimumSeconds = 0.5;
    std::string filter;  // only the cases whose names contain it
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--min-time") == 0) minimumSeconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--filter") == 0) filter = argv[i + 1];
    }

    const bool identical = prepareBenchmarks(false);
    std::map<std::string, double> perUnit;
    std::printf("%-34s %12s %10s %14s\n", "case", "ms/run", "runs", "ns/unit");
    for (const BenchCase& c : benchCases(false)) {
        if (c.name.find(filter) == std::string::npos) continue;
        using Clock = std::chrono::steady_clock;
        c.run();
        // The fastest of at least three runs: the machine may be shared, and interruptions
        // only ever add time.
        long runs = 0;
        double nsPerRun = 1e300, total = 0;
        do {
            const Clock::time_point start = Clock::now();
            c.run();
            std::chrono::duration<double> elapsed = Clock::now() - start;
            total += elapsed.count();
            if (elapsed.count() * 1e9 < nsPerRun) nsPerRun = elapsed.count() * 1e9;
            ++runs;
        } while (total < minimumSeconds || runs < 3);
        perUnit[c.name] = nsPerRun / c.units;
        std::printf("%-34s %12.3f %10ld %14.2f\n", c.name.c_str(), nsPerRun / 1e6, runs,
                    perUnit[c.name]);
        std::fflush(stdout);
    }
    return printSummary(perUnit, identical, "win32") ? 0 : 1;
}
