// The plug-in's tile walk on one thread and on every processor, wall time, over a host that hands
// out its buffers in place (no copies), so that only the render and the hand-off between the
// threads are timed: the busy scene at 1200 x 900. Under Wine this is the plug-in's own scaling.
// usage: driver_timing [--rounds N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/memory.h"
#include "base/sky_parameters.h"
#include "host/render_driver.h"
#include "render/render_context.h"

namespace {

constexpr int16_t width = 1200, height = 900;

struct InPlaceHost {
    FilterRecord record{};
    SkyParameters block = defaultParameters();
    char* master = nullptr;
    std::vector<uint8_t> image = std::vector<uint8_t>(size_t(width) * height * 3);
};
InPlaceHost* host = nullptr;

int16_t PLUGIN_CDECL advance() {
    FilterRecord& r = host->record;
    const int32_t rowBytes = width * 3;
    uint8_t* at = host->image.data() + size_t(r.outRect.top) * rowBytes + size_t(r.outRect.left) * 3;
    r.inData = r.outData = at;
    r.inRowBytes = r.outRowBytes = rowBytes;
    return 0;
}
uint8_t PLUGIN_CDECL notCancelled() { return 0; }
void PLUGIN_CDECL noProgress(int32_t, int32_t) {}

double secondsFor(unsigned threads) {
    InPlaceHost h;
    host = &h;
    for (int n = 0; n < 4; ++n) h.block.layerEnabled[n] = 1;
    h.block.hazeEnabled = h.block.fogEnabled = 1;
    h.block.cameraPitch = 20.0f;
    h.master = reinterpret_cast<char*>(&h.block);
    FilterRecord& r = h.record;
    r.parameters = &h.master;
    r.planes = 3;
    r.imageMode = plugInModeRGBColor;
    r.filterRect = Rect16{0, 0, height, width};
    r.advanceState = advance;
    r.abortProc = notCancelled;
    r.progressProc = noProgress;
    PluginGlobals globals{0, &r, 0, 0};
    auto* context = static_cast<RenderContext*>(allocate(sizeof(RenderContext)));
    const auto start = std::chrono::steady_clock::now();
    renderFilter(*context, globals, nullptr, threads);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    release(context);
    host = nullptr;
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
    const unsigned many = renderThreadCount();
    // Interleaved rounds, the fastest of each kept: other work on the machine only adds time.
    double one = 1e300, all = 1e300;
    for (int round = 0; round < rounds; ++round) {
        one = std::min(one, secondsFor(1));
        all = std::min(all, secondsFor(many));
    }
    std::printf("plug-in tile walk, busy %dx%d: 1 thread %.3f s, %u threads %.3f s, speed-up %.2f\n", width,
                height, one, many, all, one / all);
#if defined(_WIN32)
    const char* build = "win32";
#else
    const char* build = "native";
#endif
    std::printf("RESULT %s driver/threads1 %.6f\nRESULT %s driver/threads%u %.6f\n", build, one, build, many, all);
    return 0;
}
