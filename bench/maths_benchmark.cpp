// The renderer's maths against the C library of the same build, per call: natively beside the
// 64-bit libm and, under Wine, beside the 32-bit runtime's. Both kinds of timing: throughput
// (independent calls) and latency (each argument depends on the previous result), each the
// fastest of several runs. scripts/bench.sh runs both builds and sets them side by side.
// usage: maths_benchmark [--min-time SECONDS]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/fast_math.h"

namespace {

#if defined(_WIN32)
const char* const buildName = "win32";
#else
const char* const buildName = "native";
#endif

constexpr int argumentCount = 4096;
volatile double sink;

struct Function {
    const char* name;
    double low, high;  // arguments as the renderer passes them
    double (*own)(double);
    double (*library)(double);
};

// pow with the exponents of the busy scene (fixed powers and coverage exponents).
double ownPow(double x) { return skymath::pow(x, 1.0 + 59.0 * (x - 0.5) * (x - 0.5)); }
double libraryPow(double x) { return std::pow(x, 1.0 + 59.0 * (x - 0.5) * (x - 0.5)); }
double ownAtan2(double x) { return skymath::atan2(x - 0.5, 0.75 - x); }
double libraryAtan2(double x) { return std::atan2(x - 0.5, 0.75 - x); }

const Function functions[] = {
    {"exp", -30.0, 0.0, [](double x) { return skymath::exp(x); }, [](double x) { return std::exp(x); }},
    {"pow", 0.0, 1.0, ownPow, libraryPow},
    {"atan", -300.0, 300.0, [](double x) { return skymath::atan(x); }, [](double x) { return std::atan(x); }},
    {"sin", -7.0, 7.0, [](double x) { return skymath::sin(x); }, [](double x) { return std::sin(x); }},
    {"cos", -7.0, 7.0, [](double x) { return skymath::cos(x); }, [](double x) { return std::cos(x); }},
    {"atan2", 0.0, 1.0, ownAtan2, libraryAtan2},
    {"acos", -1.0, 1.0, [](double x) { return skymath::acos(x); }, [](double x) { return std::acos(x); }},
};

using Clock = std::chrono::steady_clock;

// Nanoseconds per call, the fastest of runs over at least minimumSeconds.
template <typename Body>
double fastest(double minimumSeconds, Body body) {
    double best = 1e300, total = 0.0;
    int runs = 0;
    do {
        const Clock::time_point start = Clock::now();
        body();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        total += seconds;
        if (seconds < best) best = seconds;
        ++runs;
    } while (total < minimumSeconds || runs < 5);
    return best * 1e9 / (argumentCount * 16.0);
}

double throughput(double (*f)(double), const std::vector<double>& arguments, double minimumSeconds) {
    return fastest(minimumSeconds, [&] {
        double sum = 0.0;
        for (int pass = 0; pass < 16; ++pass)
            for (double x : arguments) sum += f(x);
        sink = sum;
    });
}

// The next argument waits for the result: a multiple of it too small to move the argument, but
// not something the compiler can drop.
double latency(double (*f)(double), const std::vector<double>& arguments, double minimumSeconds) {
    return fastest(minimumSeconds, [&] {
        double carry = 0.0;
        for (int pass = 0; pass < 16; ++pass)
            for (double x : arguments) carry = f(x + carry * 1e-300);
        sink = carry;
    });
}

}  // namespace

int main(int argc, char** argv) {
    double minimumSeconds = 0.05;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--min-time") == 0) minimumSeconds = std::atof(argv[i + 1]);

    std::printf("%-6s %16s %16s %16s %16s\n", "", "own throughput", "libm throughput",
                "own latency", "libm latency");
    for (const Function& f : functions) {
        std::vector<double> arguments(argumentCount);
        uint64_t state = 99;
        for (double& x : arguments) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            x = f.low + (f.high - f.low) * (static_cast<double>(state >> 11) * 0x1p-53);
        }
        const double ownT = throughput(f.own, arguments, minimumSeconds);
        const double libT = throughput(f.library, arguments, minimumSeconds);
        const double ownL = latency(f.own, arguments, minimumSeconds);
        const double libL = latency(f.library, arguments, minimumSeconds);
        std::printf("%-6s %13.2f ns %13.2f ns %13.2f ns %13.2f ns\n", f.name, ownT, libT, ownL, libL);
        std::printf("RESULT %s maths/%s/own %.3f\n", buildName, f.name, ownT);
        std::printf("RESULT %s maths/%s/libm %.3f\n", buildName, f.name, libT);
        std::printf("RESULT %s maths/%s/own-latency %.3f\n", buildName, f.name, ownL);
        std::printf("RESULT %s maths/%s/libm-latency %.3f\n", buildName, f.name, libL);
        std::fflush(stdout);
    }
    return 0;
}
