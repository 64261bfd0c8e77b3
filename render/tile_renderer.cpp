#include "render/tile_renderer.h"

#include <cmath>

#include "render/sky_pixel.h"

namespace {

// Writes one pixel; the plane after the colour ones (transparency) comes from the input.
void writePixel(PixelLayout layout, int32_t planeCount, const Color& color, const uint8_t* in,
                uint8_t* out) {
    if (layout == PixelLayout::rgb) {
        out[0] = channelByte(color[0]);
        out[1] = channelByte(color[1]);
        out[2] = channelByte(color[2]);
        if (planeCount == 4 && in) out[3] = in[3];
    } else {
        out[0] = grayByte(color);
        if (planeCount == 2 && in) out[1] = in[1];
    }
}

}  // namespace

bool renderTile(RenderContext& context, const TileTarget& target, const RowHook& hook) {
    const int32_t rows = target.bottom - target.top;
    const int32_t columns = target.right - target.left;
    if (rows <= 0) return true;
    const int32_t planeCount = target.planes;
    // Buffers too narrow for the layout's colour planes are left alone rather than overrun.
    const bool writable = target.out && planeCount >= colourPlanes(target.layout);
    const int32_t columnOffset = target.left - context.left;
    const int32_t rowOffset = target.top - context.top;

    const PixelGrid grid = pixelGrid(context);

    for (int32_t i = 0; i < rows; ++i) {
        if (hook.beforeRow && !hook.beforeRow(hook.owner)) return false;
        if (!writable) continue;

        const uint8_t* in = target.in ? target.in + i * target.inRowBytes : nullptr;
        uint8_t* out = target.out + i * target.outRowBytes;
        const PixelRow row = pixelRow(grid, rowOffset + i);
        for (int32_t j = 0; j < columns; ++j) {
            const Color color = pixelColor(context, grid, row, columnOffset + j, ColorRange::clamped);
            writePixel(target.layout, planeCount, color, in, out);
            if (in) in += planeCount;
            out += planeCount;
        }
    }
    return true;
}

void renderTileRow(RenderContext& context, const TileTarget& target, int32_t row) {
    TileTarget line = target;
    line.top = target.top + row;
    line.bottom = line.top + 1;
    if (line.in) line.in += row * target.inRowBytes;
    if (line.out) line.out += row * target.outRowBytes;
    renderTile(context, line, RowHook{nullptr, nullptr});
}
