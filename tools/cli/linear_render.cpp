#include "linear_render.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "render/noise.h"
#include "render/render_context.h"

namespace {

struct SharedRows {
    const RenderContext* prepared;
    PixelGrid grid;
    std::vector<SampleOffset> samples;
    ColorRange range;
    int32_t width, height;
    const RowSink* sink;
    std::atomic<int32_t> nextRow{0};
    std::atomic<int64_t> rowsDone{0};
    unsigned workersLeft = 0;  // under mutex
    std::mutex mutex;
    std::condition_variable finished;
};

void renderRows(SharedRows& shared, bool worker) {
    auto context = std::make_unique<RenderContext>(*shared.prepared);
    std::vector<Color> colors(size_t(shared.width));
    for (int32_t y = shared.nextRow++; y < shared.height; y = shared.nextRow++) {
        renderSampledRow(*context, shared.grid, y, 0, shared.width, shared.samples, shared.range, colors.data());
        (*shared.sink)(y, colors.data());
        ++shared.rowsDone;
    }
    if (!worker) return;
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (--shared.workersLeft == 0) shared.finished.notify_all();
}

}  // namespace

void renderLinear(const SkyParameters& params, const RenderRequest& request, const Sampling& sampling,
                  const RowSink& sink, const RenderProgress& progress) {
    // Prepared as renderImage prepares it, so that one clamped ray per pixel gives its colours.
    auto prepared = std::make_unique<RenderContext>();
    prepared->params = params;
    prepareRenderContext(*prepared);
    prepared->width = request.width;
    prepared->height = request.height;
    prepared->left = 0;
    prepared->top = 0;
    prepared->pixelScale = 2.0 / std::max(request.width, request.height);
    prepared->panoramic = request.panoramic ? 1 : 0;
    buildNoisePermutation(params.seed);

    SharedRows shared;
    shared.prepared = prepared.get();
    shared.grid = pixelGrid(*prepared);
    shared.grid.latLong = sampling.latLong;
    shared.samples = stratifiedSamples(sampling.samples);
    shared.range = sampling.range;
    shared.width = request.width;
    shared.height = request.height;
    shared.sink = &sink;

    const unsigned threads = std::max(1u, std::min<unsigned>(request.threads, unsigned(request.height)));
    // With progress, the calling thread only reports and every share goes to a new thread.
    const unsigned wanted = progress ? threads : threads - 1;
    std::vector<std::thread> workers;
    shared.workersLeft = wanted;
    for (unsigned t = 0; t < wanted; ++t) {
        try {
            workers.emplace_back(renderRows, std::ref(shared), true);
        } catch (const std::system_error&) {
            break;  // fewer threads: those running take the remaining rows
        }
    }
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.workersLeft -= unsigned(wanted - workers.size());
    }
    if (progress && !workers.empty()) {
        std::unique_lock<std::mutex> lock(shared.mutex);
        while (!shared.finished.wait_for(lock, std::chrono::milliseconds(100),
                                         [&] { return shared.workersLeft == 0; }))
            progress(shared.rowsDone, request.height);
    } else {
        renderRows(shared, false);
    }
    for (std::thread& worker : workers) worker.join();
    if (progress) progress(shared.rowsDone, request.height);
}
