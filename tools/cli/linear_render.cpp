/*
 * Renders the sky row by row into colours. renderLinear prepares one context; then each thread
 * copies it and takes rows from a shared atomic counter, renders each row with the stratified
 * samples and hands it to the sink.
 */
#include "linear_render.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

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
};

void renderRows(SharedRows& shared) {
    auto context = std::make_unique<RenderContext>(*shared.prepared);
    std::vector<Color> colors(size_t(shared.width));
    // The atomic post-increment gives each row to exactly one thread. The colours buffer is reused
    // for the next row, so the sink must take what it needs before returning.
    for (int32_t y = shared.nextRow++; y < shared.height; y = shared.nextRow++) {
        renderSampledRow(*context, shared.grid, y, 0, shared.width, shared.samples, shared.range, colors.data());
        (*shared.sink)(y, colors.data());
        ++shared.rowsDone;
    }
}

}  // namespace

void renderLinear(const SkyParameters& params, const RenderRequest& request, const Sampling& sampling,
                  const RowSink& sink, const RenderProgress& progress) {
    // Prepared as renderImage prepares it, so that one clamped ray per pixel gives its colours.
    const std::unique_ptr<RenderContext> prepared = preparedContext(params, request);
    SharedRows shared;
    shared.prepared = prepared.get();
    shared.grid = pixelGrid(*prepared);
    shared.grid.latLong = sampling.latLong;
    shared.samples = stratifiedSamples(sampling.samples);
    shared.range = sampling.range;
    shared.width = request.width;
    shared.height = request.height;
    shared.sink = &sink;
    // Never more threads than rows, and at least one: 8 threads for 3 rows gives 3.
    const unsigned threads = std::max(1u, std::min<unsigned>(request.threads, unsigned(request.height)));
    shareAmongThreads(threads, [&shared] { renderRows(shared); }, shared.rowsDone, request.height, progress);
}
