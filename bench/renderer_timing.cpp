// The renderer against its plain reference in the 32-bit build, which has no Google Benchmark:
// the same cases, after one warm-up run, in batches of runs of at least a quarter of a second,
// at least four batches and half a second in all; the fastest batch is reported, per run and
// per unit, in the same summary as the native program. Like the native program it counts the
// calling thread's processor time, which other work on a shared machine inflates far less than
// wall time; batches, since that clock ticks in 10 ms steps.
// usage: renderer_timing [--min-time SECONDS] [--filter PART-OF-NAME]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "bench_cases.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

// Seconds of processor time the calling thread has used; wall time where it cannot be read.
double threadSeconds() {
#if defined(_WIN32)
    FILETIME created, exited, kernel, user;
    if (GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) {
        auto ticks = [](const FILETIME& t) {
            return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        };
        return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;  // 100 ns ticks
    }
#endif
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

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
        // The fastest batch: the machine may be shared, and other work only ever adds time.
        long runs = 0, batches = 0;
        double nsPerRun = 1e300, total = 0;
        do {
            const Clock::time_point start = Clock::now();
            const double startCpu = threadSeconds();
            long batchRuns = 0;
            std::chrono::duration<double> elapsed;
            do {
                c.run();
                ++batchRuns;
                elapsed = Clock::now() - start;
            } while (elapsed.count() < 0.25);
            const double cpu = threadSeconds() - startCpu;
            nsPerRun = std::min(nsPerRun, cpu / batchRuns * 1e9);
            total += elapsed.count();
            runs += batchRuns;
            ++batches;
        } while (total < minimumSeconds || batches < 4);
        perUnit[c.name] = nsPerRun / c.units;
        std::printf("%-34s %12.3f %10ld %14.2f\n", c.name.c_str(), nsPerRun / 1e6, runs,
                    perUnit[c.name]);
        std::fflush(stdout);
    }
    return printSummary(perUnit, identical, "win32") ? 0 : 1;
}
