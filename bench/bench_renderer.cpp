/*
 * Drives the renderer the way the dialog does. One context, created once and kept, serves both the
 * previews and the thumbnails, and a single static table set serves the reference renderer.
 */
#include "bench_renderer.h"

#include <memory>

#include "render/previews.h"
#include "render/render_context.h"
#include "render/tables.h"

namespace {

// One zero-filled context, as the dialog holds one while it is open.
RenderContext& sharedContext(const SkyParameters& params) {
    // Created on first use and kept for the process; each call overwrites only params, so any
    // other state carries over from earlier runs.
    static std::unique_ptr<RenderContext> context(new RenderContext());
    context->params = params;
    return *context;
}

}  // namespace

const ReferenceTables& benchTables() {
    static const ReferenceTables tables{moonImage(), rainbowSpectrum};
    return tables;
}

void benchPreview(const SkyParameters& params, int32_t imageWidth, int32_t imageHeight,
                  std::vector<uint32_t>& pixels) {
    pixels.resize(previewSize * previewSize);
    RenderContext& context = sharedContext(params);
    context.width = imageWidth;
    context.height = imageHeight;
    context.panoramic = 0;
    // Keeps asking for the next row until renderPreviewRow answers with a negative row.
    for (int32_t row = 0; row >= 0;)
        row = renderPreviewRow(context, row, pixels.data(), previewSize, previewSize, previewSize);
}

void benchThumbnail(const SkyParameters& params, std::vector<uint32_t>& pixels) {
    pixels.resize(44 * 44);
    renderThumbnail(sharedContext(params), pixels.data(), 44, 44, 44);
}
