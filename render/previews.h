// The dialog's 132 × 132 preview, rendered one row per idle step, and the presets' thumbnails.
// Both write 0x00RRGGBB pixels and skip the rim anti-aliasing of the full render.
#pragma once

#include <cstdint>

#include "render/render_context.h"

constexpr int32_t previewSize = 132;

// The image's extent inside the preview square, inclusive pixel bounds of the dashed frame.
struct PreviewFrame {
    int32_t x0, x1, y0, y1;
};

PreviewFrame previewFrame(int32_t width, int32_t height);

// Renders row (0..131) into pixels + row × stride and shows it through the context's
// previewShow service. Returns the next row, or -1 after the last. Row 0 takes the scene and
// the camera afresh from context.params; later rows use what row 0 took. The width and height
// arguments are the pane's and are not used.
int32_t renderPreviewRow(RenderContext& context, int32_t row, uint32_t* pixels, int32_t width,
                         int32_t height, int32_t stride);

// A perspective picture of context.params filling columns × rows pixels, rows stride apart.
void renderThumbnail(RenderContext& context, uint32_t* pixels, int32_t columns, int32_t rows,
                     int32_t stride);

// A colour as a 0x00RRGGBB pixel.
uint32_t packPixel(double red, double green, double blue);

std::ostream& operator<<(std::ostream& out, const PreviewFrame& frame);
