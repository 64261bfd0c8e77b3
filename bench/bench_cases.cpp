/*
 * Sets up the benchmark scenes and timed cases that pit the optimised renderer against the
 * reference one, adds noise micro-cases, and prints the summary. Every case reads and writes one
 * static Inputs. prepareBenchmarks must therefore run before the cases, because it fills the
 * scenes and noise points the lambdas point at, and all frame cases share one scratch image.
 * prepareBenchmarks also compares the two renderers byte by byte. printSummary turns nanoseconds
 * per unit into speed-ups, target verdicts and RESULT lines, with the noise floor scaled by a
 * clock measured on the spot.
 */
#include "bench_cases.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <time.h>

#include "bench_renderer.h"
#include "parallel_render.h"
#include "reference_renderer.h"
#include "render/noise.h"

namespace {

// Both frame scenes render at 640 × 480; the panorama uses a 2:1 frame.
constexpr int32_t frameWidth = 640, frameHeight = 480;
constexpr int32_t panoramaWidth = 720, panoramaHeight = 360;
constexpr int32_t bigWidth = 1280, bigHeight = 960;  // the CLI's thread scaling
// Used by every noise case and by the noise floor in printSummary.
constexpr int noiseOctaves = 4;

// (a) the factory sky.
SkyParameters defaultsScene() { return defaultParameters(); }

// (b) four cloud layers with haze and fog, the camera raised so that clouds fill the frame.
SkyParameters cloudsScene() {
    SkyParameters p = defaultParameters();
    for (int n = 0; n < 4; ++n) p.layerEnabled[n] = 1;
    p.hazeEnabled = 1;
    p.fogEnabled = 1;
    p.cameraPitch = 20.0f;
    p.time = 1.5f;
    p.layers[1].rotation = 30.0f;
    p.layers[2].coverage = 35.0f;
    p.layers[3].scaleX = 70.0f;
    return p;
}

// Lives in one function-local static, so the pointers captured by the case lambdas stay valid for
// the whole program.
struct Inputs {
    SkyParameters defaults, clouds;
    std::vector<NoisePoint> noisePoints;
    std::vector<uint8_t> image;  // scratch for every frame case
    std::vector<uint32_t> picture;
    // Volatile so the store of each noise sum cannot be dropped and the summing loop removed with
    // it.
    volatile double sink = 0;
};

Inputs& inputs() {
    static Inputs in;
    return in;
}

void renderOptimised(const SkyParameters& params, int32_t width, int32_t height, bool panoramic,
                     unsigned threads) {
    Inputs& in = inputs();
    // Three bytes per pixel, and size_t before the multiply: 640 × 480 gives 921600 bytes.
    in.image.resize(size_t(width) * height * 3);
    RenderRequest request;
    request.width = width;
    request.height = height;
    request.panoramic = panoramic;
    request.threads = threads;
    renderImage(params, request, in.image.data());
}

void renderReference(const SkyParameters& params, int32_t width, int32_t height, bool panoramic) {
    Inputs& in = inputs();
    in.image.resize(size_t(width) * height * 3);
    // Rebuilt on every call so each reference frame starts from its scene's seed, whatever case
    // ran before.
    referenceBuildPermutation(params.seed);
    referenceRenderImage(benchTables(), params, width, height, 3, panoramic, in.image.data());
}

size_t differingBytes(const SkyParameters& params, int32_t width, int32_t height, bool panoramic) {
    // One thread, and the result is copied out at once, because renderReference overwrites the
    // same scratch image.
    renderOptimised(params, width, height, panoramic, 1);
    std::vector<uint8_t> optimised = inputs().image;
    renderReference(params, width, height, panoramic);
    size_t differing = 0;
    // Counts differing bytes, not pixels, so one pixel can add up to three.
    for (size_t i = 0; i < optimised.size(); ++i) differing += optimised[i] != inputs().image[i];
    return differing;
}

void addFrameCases(std::vector<BenchCase>& cases, const std::string& scene,
                   const SkyParameters* params, int32_t width, int32_t height, bool panoramic) {
    // Frame cases report time per pixel.
    const double pixels = double(width) * height;
    // Captures the scene by pointer, so each run reads the scene as it stands in Inputs.
    cases.push_back({"frame/" + scene + "/optimised", pixels,
                     [=] { renderOptimised(*params, width, height, panoramic, 1); }});
    cases.push_back({"frame/" + scene + "/reference", pixels,
                     [=] { renderReference(*params, width, height, panoramic); }});
}

}  // namespace

bool prepareBenchmarks(bool withThreads) {
    (void)withThreads;
    Inputs& in = inputs();
    in.defaults = defaultsScene();
    in.clouds = cloudsScene();
    // The noise points are taken from the cloud scene at frame size, so the noise cases time the
    // values that frame asks for.
    in.noisePoints = referenceCloudNoisePoints(in.clouds, frameWidth, frameHeight);

    // Each check renders the frame twice, once with each renderer.
    size_t cloudsDiffering = differingBytes(in.clouds, frameWidth, frameHeight, false);
    size_t defaultsDiffering = differingBytes(in.defaults, frameWidth, frameHeight, false);
    size_t panoramaDiffering = differingBytes(in.defaults, panoramaWidth, panoramaHeight, true);
    std::printf("pixel check against the reference (bytes that differ): clouds4 %zu of %zu, "
                "defaults %zu, panorama %zu\n",
                cloudsDiffering, size_t(frameWidth) * frameHeight * 3, defaultsDiffering,
                panoramaDiffering);
    std::printf("noise values per clouds4 frame: %zu\n", in.noisePoints.size());
    // True only when all three scenes agree in every byte.
    return cloudsDiffering == 0 && defaultsDiffering == 0 && panoramaDiffering == 0;
}

std::vector<BenchCase> benchCases(bool withThreads) {
    Inputs& in = inputs();
    std::vector<BenchCase> cases;
    addFrameCases(cases, "defaults", &in.defaults, frameWidth, frameHeight, false);
    addFrameCases(cases, "clouds4", &in.clouds, frameWidth, frameHeight, false);
    addFrameCases(cases, "panorama", &in.defaults, panoramaWidth, panoramaHeight, true);

    // A pointer into the static Inputs, shared by the lambdas below.
    const SkyParameters* clouds = &in.clouds;
    // Units count the 132 × 132 preview pixels; the frame size is only passed on as the image's
    // size.
    cases.push_back({"preview132/clouds4/optimised", 132.0 * 132.0, [clouds] {
                         // The permutation is rebuilt inside the timed run, so its cost counts
                         // toward every preview.
                         buildNoisePermutation(clouds->seed);
                         benchPreview(*clouds, frameWidth, frameHeight, inputs().picture);
                     }});
    cases.push_back({"preview132/clouds4/reference", 132.0 * 132.0, [clouds] {
                         referenceBuildPermutation(clouds->seed);
                         // The picture buffer is shared with the thumbnail cases; resizing it
                         // between the two sizes keeps its capacity, so only the first run
                         // allocates.
                         inputs().picture.resize(132 * 132);
                         referenceRenderPreview(benchTables(), *clouds, frameWidth, frameHeight,
                                                inputs().picture.data());
                     }});
    cases.push_back({"thumbnail44/clouds4/optimised", 44.0 * 44.0, [clouds] {
                         buildNoisePermutation(clouds->seed);
                         benchThumbnail(*clouds, inputs().picture);
                     }});
    cases.push_back({"thumbnail44/clouds4/reference", 44.0 * 44.0, [clouds] {
                         referenceBuildPermutation(clouds->seed);
                         inputs().picture.resize(44 * 44);
                         referenceRenderThumbnail(benchTables(), *clouds, inputs().picture.data(),
                                                  44, 44);
                     }});

    // The permutations are built once here; the noise cases only read them.
    buildNoisePermutation(in.clouds.seed);
    referenceBuildPermutation(in.clouds.seed);
    // Noise cases report time per noise value.
    const double values = double(in.noisePoints.size());
    cases.push_back({"noise4/optimised", values, [] {
                         // Summed and stored in sink so the calls cannot be optimised away.
                         double sum = 0;
                         for (const NoisePoint& p : inputs().noisePoints)
                             sum += fractalNoise(p.x, p.y, p.z, noiseOctaves);
                         inputs().sink = sum;
                     }});
    // The same points moved by 65536 lattice cells, where a high coordinate half is never zero:
    // every octave takes the full 76-lookup hash, as every value did before the pair table.
    cases.push_back({"noise4fullhash/optimised", values, [] {
                         double sum = 0;
                         for (const NoisePoint& p : inputs().noisePoints)
                             sum += fractalNoise(p.x + 65536.0, p.y + 65536.0, p.z + 65536.0, noiseOctaves);
                         inputs().sink = sum;
                     }});
    // As the renderer asks for it: one cell cache per layer and octave, so that neighbouring
    // pixels reuse the corner hashes of the coarse octaves. Not bound by the floor above.
    cases.push_back({"noise4cached/optimised", values, [] {
                         // Static so the caches are not reallocated each run; clearing them on
                         // every run makes each run start cold and do the same work.
                         static NoiseCellCache caches[5][noiseOctaves];
                         std::memset(caches, 0, sizeof caches);
                         double sum = 0;
                         for (const NoisePoint& p : inputs().noisePoints)
                             sum += cachedFractalNoise(p.x, p.y, p.z, noiseOctaves, caches[p.slot]);
                         inputs().sink = sum;
                     }});
    cases.push_back({"noise4/reference", values, [] {
                         double sum = 0;
                         for (const NoisePoint& p : inputs().noisePoints)
                             sum += referenceFractalNoise(p.x, p.y, p.z, noiseOctaves);
                         inputs().sink = sum;
                     }});

    // The big frame at one and two threads is timed only when threads are requested.
    if (withThreads) {
        const double pixels = double(bigWidth) * bigHeight;
        for (unsigned threads : {1u, 2u})
            cases.push_back({"cli/clouds4/threads" + std::to_string(threads), pixels, [=] {
                                 renderOptimised(*clouds, bigWidth, bigHeight, false, threads);
                             }});
    }
    return cases;
}

namespace {

// The calling thread's processor time natively, so that a shared machine does not slow the
// clock down; wall time in the 32-bit build, whose thread times under Wine are coarse.
double threadNanoseconds() {
#if defined(_WIN32)
    // Steady wall clock in nanoseconds since its epoch; only differences are used.
    return std::chrono::duration<double, std::nano>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
#else
    timespec now;
    // CPU time consumed by this thread alone, converted to nanoseconds below.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e9 + now.tv_nsec;
#endif
}

}  // namespace

// Example: 2e8 adds whose fastest run takes 5e7 ns give 4 cycles per nanosecond.
double measuredCyclesPerNanosecond() {
    // One add depends on the one before, so the chain retires one add per cycle; the loop's
    // own counter runs beside it. The best of several runs discounts interruptions.
    constexpr long loops = 2000000, addsPerLoop = 100;
    double best = 1e300;
    for (int attempt = 0; attempt < 5; ++attempt) {
        uint32_t x = 0;
        const double start = threadNanoseconds();
        for (long i = 0; i < loops; ++i)
            asm volatile(".rept 100\n\taddl $1, %0\n\t.endr" : "+r"(x));
        const double elapsed = threadNanoseconds() - start;
        // Keeps the shortest of the five runs.
        if (elapsed < best) best = elapsed;
    }
    return double(loops) * addsPerLoop / best;
}

// Returns 0 when the file cannot be opened or has no "cpu MHz" line.
double nominalCyclesPerNanosecond() {
#if defined(_WIN32)
    const char* path = "Z:\\proc\\cpuinfo";  // Wine shows the host's file system as Z:
#else
    const char* path = "/proc/cpuinfo";
#endif
    std::FILE* file = std::fopen(path, "r");
    if (!file) return 0;
    char line[256];
    double mhz = 0;
    while (std::fgets(line, sizeof line, file)) {
        // Only the first matching line, the first processor's, is read. Example: "cpu MHz :
        // 3000.000" gives 3.0.
        if (std::strncmp(line, "cpu MHz", 7) == 0) {
            const char* colon = std::strchr(line, ':');
            if (colon) mhz = std::atof(colon + 1);
            break;
        }
    }
    std::fclose(file);
    return mhz / 1000.0;
}

namespace {

// A case that was not run reads as 0.
double valueOf(const std::map<std::string, double>& table, const std::string& name) {
    auto found = table.find(name);
    return found == table.end() ? 0.0 : found->second;
}

void verdict(const char* what, double value, const char* relation, double target, bool met) {
    std::printf("  %-52s %7.2f  (target %s %.2f) %s\n", what, value, relation, target,
                met ? "met" : "MISSED");
}

}  // namespace

bool printSummary(const std::map<std::string, double>& ns, bool pixelsIdentical,
                  const char* build) {
    if (ns.empty()) {  // no case selected: the pixel check alone
        std::printf("%s: pixels identical to the reference: %s\n", build, pixelsIdentical ? "yes" : "NO");
        return pixelsIdentical;
    }
    // Measured here, so the floor follows the clock of the machine running the summary.
    const double measured = measuredCyclesPerNanosecond();
    const double nominal = nominalCyclesPerNanosecond();
    // One four-octave value needs at least 4 × 38 table loads (the pair table takes two steps of
    // a corner's chain at once), two per cycle at best.
    const double floorCycles = 4 * 38 / 2.0;
    // Example: at 3 cycles per ns the floor is about 25.3 ns.
    const double floorNs = floorCycles / measured;

    std::printf("\n== %s: nanoseconds per unit (optimised / reference, one run) ==\n", build);
    const char* groups[] = {"frame/defaults", "frame/clouds4", "frame/panorama",
                            "preview132/clouds4", "thumbnail44/clouds4", "noise4"};
    for (const char* group : groups) {
        double optimised = valueOf(ns, std::string(group) + "/optimised");
        double reference = valueOf(ns, std::string(group) + "/reference");
        std::printf("  %-22s optimised %9.1f  reference %9.1f  speed-up %5.2fx\n", group,
                    optimised, reference, optimised > 0 ? reference / optimised : 0.0);
    }
    std::printf("  %-22s optimised %9.1f  (cell caches per layer and octave, render order)\n",
                "noise4 cached", valueOf(ns, "noise4cached/optimised"));
    const double fullHash = valueOf(ns, "noise4fullhash/optimised");
    std::printf("  %-22s optimised %9.1f  (76 lookups an octave, no pair table: %.2fx the pair table's time)\n",
                "noise4 full hash", fullHash,
                fullHash / std::max(valueOf(ns, "noise4/optimised"), 1e-9));
    std::printf("  clock: %.3f cycles/ns measured by a dependent-add chain, %.3f from cpuinfo\n",
                measured, nominal);
    std::printf("  noise floor: %.0f cycles = %.1f ns per four-octave value\n", floorCycles, floorNs);

    std::printf("\n== %s: targets ==\n", build);
    const double noise = valueOf(ns, "noise4/optimised");
    // Met when a noise value takes at most 1.5 times its floor.
    verdict("cloud noise / its floor", noise / floorNs, "<=", 1.5, noise / floorNs <= 1.5);
    // Higher means the optimised renderer is faster.
    const double clouds = valueOf(ns, "frame/clouds4/reference") / valueOf(ns, "frame/clouds4/optimised");
    verdict("clouds4: reference / optimised", clouds, ">=", 1.5, clouds >= 1.5);
    std::printf("  %-52s %s\n", "all three scenes: pixels identical to the reference",
                pixelsIdentical ? "yes" : "NO");
    const double one = valueOf(ns, "cli/clouds4/threads1"), two = valueOf(ns, "cli/clouds4/threads2");
    // Reported only when both thread cases ran, that is, with threads requested.
    if (one > 0 && two > 0) verdict("CLI render: one thread / two threads", one / two, ">=", 1.8, one / two >= 1.8);
    // Nanoseconds per pixel × 17424 pixels / 1e6 gives milliseconds: 50 ns gives about 0.87 ms.
    const double preview = valueOf(ns, "preview132/clouds4/optimised") * 132 * 132 / 1e6;
    std::printf("  %-52s %7.2f ms\n", "whole 132 x 132 preview of clouds4", preview);

    // The map yields the lines sorted by case name.
    for (const auto& entry : ns) std::printf("RESULT %s %s %.3f\n", build, entry.first.c_str(), entry.second);
    std::printf("RESULT %s clock/cycles-per-ns %.4f\n", build, measured);
    std::printf("RESULT %s noise4/floor %.3f\n", build, floorNs);
    // Only the pixel check decides the result; missed targets were printed but do not fail.
    return pixelsIdentical;
}
