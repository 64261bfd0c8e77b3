// What the CLI's deeper outputs cost: nanoseconds per primary ray for one, four and sixteen rays
// per pixel, clamped and unclamped, against the plain render of the same sky on one thread; and
// nanoseconds per pixel for each picture writer on one image. A sampled render should cost its
// rays and nothing more, a writer only its own time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "float_image_file.h"
#include "linear_render.h"
#include "parallel_render.h"
#include "png16_file.h"
#include "png_file.h"

namespace {

// The ray cases use this size for perspective; the panorama keeps the width and uses width / 2
// rows, matching the pixel count main gives each ray case.
constexpr int32_t width = 320, height = 240;
// The writer cases encode one image of this size, so a writer's cost per pixel divides by 1024 ×
// 512 = 524288.
constexpr int writerWidth = 1024, writerHeight = 512;

// Four cloud layers with haze and fog filling the frame, as the renderer benchmark's busiest sky.
SkyParameters cloudySky() {
    SkyParameters p = defaultParameters();
    for (int n = 0; n < 4; ++n) p.layerEnabled[n] = 1;
    p.hazeEnabled = 1;
    p.fogEnabled = 1;
    p.cameraPitch = 20.0f;
    p.time = 1.5f;
    return p;
}

// One thread, so a case's processor time is the whole cost of its rays and is not spread over
// workers; the panorama's height is half its width.
RenderRequest request(bool panoramic) {
    RenderRequest r;
    r.width = width;
    r.height = panoramic ? width / 2 : height;
    r.panoramic = panoramic;
    r.threads = 1;
    return r;
}

std::map<std::string, double> unitsOf;  // rays or pixels per iteration, by case name

// The baseline: an 8-bit RGB render into a buffer of three bytes per pixel, against which every
// sampled case of the same view is set.
void plain(benchmark::State& state, bool panoramic) {
    const SkyParameters params = cloudySky();
    const RenderRequest r = request(panoramic);
    std::vector<uint8_t> pixels(size_t(r.width) * r.height * 3);
    for (auto _ : state) renderImage(params, r, pixels.data());
}

// The callback gets a row index and that row's colours; adding the first colour's red into sink,
// handed to DoNotOptimize after the loop, gives the colours a use, so the work can't be dropped.
void sampled(benchmark::State& state, bool panoramic, int samples, ColorRange range) {
    const SkyParameters params = cloudySky();
    const RenderRequest r = request(panoramic);
    double sink = 0.0;
    for (auto _ : state)
        renderLinear(params, r, Sampling{samples, range, false},
                     [&](int32_t, const Color* colors) { sink += colors[0][0]; });
    benchmark::DoNotOptimize(sink);
}

// Renders the cloudy sky once into unclamped linear colours and copies each row's colours, channel
// by channel, into a float image of three channels that every writer case encodes.
FloatImage radiance() {
    FloatImage image;
    image.width = writerWidth;
    image.height = writerHeight;
    image.channels = 3;
    const RenderRequest r{writerWidth, writerHeight, PixelLayout::rgb, true, 2};
    image.pixels.resize(size_t(writerWidth) * writerHeight * 3);
    renderLinear(cloudySky(), r, Sampling{1, ColorRange::unclamped, true}, [&](int32_t y, const Color* colors) {
        for (int x = 0; x < writerWidth; ++x)
            for (int k = 0; k < 3; ++k) image.pixels[(size_t(y) * writerWidth + x) * 3 + k] = float(colors[x][k]);
    });
    return image;
}

void writer(benchmark::State& state, const std::string& kind) {
    // A function-local static, built on the first writer case and then shared by all five writer
    // cases and their repetitions, so the render is never part of a writer's timing.
    static const FloatImage source = radiance();
    Image eight{source.width, source.height, 3, {}};
    Image16 deep{source.width, source.height, 3, {}};
    // Each value is clamped to [0, 1]; the 8-bit copy truncates and the 16-bit copy rounds. For
    // 0.5: 127.5 truncates to 127, and 32767.5 + 0.5 gives 32768.
    for (float v : source.pixels) {
        const float c = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
        eight.pixels.push_back(uint8_t(c * 255.0f));
        deep.pixels.push_back(uint16_t(c * 65535.0f + 0.5f));
    }
    // The process id keeps concurrent runs from writing the same file; each iteration overwrites
    // it, and it is removed once the loop ends.
    const std::string path = "/tmp/aurelind-output-benchmark-" + std::to_string(getpid()) + "." + kind;
    std::string error;
    for (auto _ : state) {
        // Any kind not named here falls through to the RGBE writer, which is how "hdr" reaches it.
        bool ok = kind == "png8"     ? writePng(path, eight, error)
                  : kind == "png16"  ? writePng16(path, deep, error)
                  : kind == "exr16"  ? writeExr(path, source, ExrPixels::half, true, error)
                  : kind == "exr32"  ? writeExr(path, source, ExrPixels::full, true, error)
                                     : writeRgbe(path, source, error);
        // Reports the writer's message as this case's error instead of timing a failed write.
        if (!ok) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}

// Records the units before registering, so the reporter can find them by the same name; three
// repetitions give the reporter three runs to take the fastest from.
void add(const std::string& name, double units, std::function<void(benchmark::State&)> run) {
    unitsOf[name] = units;
    benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
}

// Keeps, for each case name, the smallest nanoseconds per unit over its repetitions, then passes
// the runs on so the usual console table still prints.
class PerUnitReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows (mean, median and the like) and runs of no iterations are skipped, so
            // only single repetitions count and the division below never divides by zero
            // iterations.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string name = run.run_name.function_name;
            // Processor time of the calling thread: the fastest repetition, since a shared
            // machine only ever adds time.
            const double ns = run.cpu_accumulated_time * 1e9 / double(run.iterations) / unitsOf[name];
            // The first repetition seen is stored; later ones replace it only when faster.
            auto found = perUnit.find(name);
            if (found == perUnit.end() || ns < found->second) perUnit[name] = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perUnit;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (bool panoramic : {false, true}) {
        const std::string view = panoramic ? "panorama" : "perspective";
        // For example 320 × 240 = 76800 rays per plain perspective iteration, 16 × 76800 = 1228800
        // for samples16, and 320 × 160 = 51200 for the panorama.
        const double pixels = double(width) * (panoramic ? width / 2 : height);
        add("rays/" + view + "/plain", pixels, [panoramic](benchmark::State& s) { plain(s, panoramic); });
        for (int samples : {1, 4, 16})
            add("rays/" + view + "/samples" + std::to_string(samples), pixels * samples,
                [panoramic, samples](benchmark::State& s) { sampled(s, panoramic, samples, ColorRange::clamped); });
        add("rays/" + view + "/unclamped1", pixels,
            [panoramic](benchmark::State& s) { sampled(s, panoramic, 1, ColorRange::unclamped); });
    }
    for (const char* kind : {"png8", "png16", "exr16", "exr32", "hdr"})
        add(std::string("writer/") + kind, double(writerWidth) * writerHeight,
            [kind](benchmark::State& s) { writer(s, kind); });

    // Passing the reporter here is what fills perUnit while the cases run.
    PerUnitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nns per primary ray, and against the plain render of the same view:\n");
    for (const char* view : {"perspective", "panorama"}) {
        const std::string base = std::string("rays/") + view + "/plain";
        // A view whose plain case did not run, for instance because a filter excluded it, has no
        // base to divide by and is left out.
        if (!reporter.perUnit.count(base)) continue;
        // perUnit is a map, so the cases print in name order; the plain case itself shows x1.000.
        for (const auto& [name, ns] : reporter.perUnit)
            if (name.rfind(std::string("rays/") + view + "/", 0) == 0)
                std::printf("  %-30s %8.1f ns  x%.3f\n", name.c_str(), ns, ns / reporter.perUnit[base]);
    }
    std::printf("ns per pixel of a %dx%d RGB panorama, writer alone:\n", writerWidth, writerHeight);
    for (const auto& [name, ns] : reporter.perUnit)
        if (name.rfind("writer/", 0) == 0) std::printf("  %-30s %8.1f ns\n", name.c_str(), ns);
    return 0;
}
