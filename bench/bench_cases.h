// The benchmark's cases, shared by the Google Benchmark program (native) and the small timing
// program of the 32-bit build: each case is one unit of work with its count of pixels or noise
// values, so both programs report nanoseconds per pixel or per value, and the same ratios.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct BenchCase {
    std::string name;  // "frame/clouds4/optimised", "noise4/reference", ...
    double units;      // pixels or noise values per run
    std::function<void()> run;
};

// Renders the three scenes with both renderers and reports whether every byte agrees. Builds
// the inputs the cases use.
bool prepareBenchmarks(bool withThreads);
std::vector<BenchCase> benchCases(bool withThreads);

// Processor cycles per nanosecond, from a chain of dependent adds (one per cycle), and the
// nominal clock from /proc/cpuinfo (0 when unknown).
double measuredCyclesPerNanosecond();
double nominalCyclesPerNanosecond();

// The ratio table; "RESULT name value" lines for scripts/bench.sh. False when the pixels differ;
// missed targets are reported, not failed. With no cases timed, only the pixel check is shown.
bool printSummary(const std::map<std::string, double>& nanosecondsPerUnit, bool pixelsIdentical,
                  const char* build);
