// Fills one tile of an image with sky pixels. The target is plain memory: the plug-in's driver
// points it at the host's buffers, the command-line renderer at its own image.
#pragma once

#include <cstdint>

#include "render/render_context.h"

// Images are rendered in tiles of at most tileEdge × tileEdge pixels, rows of tiles top to
// bottom, each row left to right.
constexpr int32_t tileEdge = 64;

// The tile rows a whole walk renders, the progress bar's total.
constexpr int32_t tileRowTotal(int32_t width, int32_t height) {
    return (width + tileEdge - 1) / tileEdge * height;
}

enum class PixelLayout { rgb, gray };

struct TileTarget {
    // The tile, in the coordinates of the whole image (the context's left, top, width, height).
    int32_t left, top, right, bottom;
    PixelLayout layout;
    int32_t planes;  // bytes per pixel: the colour planes, then any the input fills
    const uint8_t* in;  // the tile's input, read only for the transparency plane; may be null
    int32_t inRowBytes;
    uint8_t* out;  // the tile's output; rows are still counted and hooked when null
    int32_t outRowBytes;
};

// Called before every pixel row; answering false stops the tile there.
struct RowHook {
    void* owner;
    bool (*beforeRow)(void* owner);
};

// The planes a pixel of the layout needs for its colour.
constexpr int32_t colourPlanes(PixelLayout layout) { return layout == PixelLayout::rgb ? 3 : 1; }

// False when the hook stopped the tile.
bool renderTile(RenderContext& context, const TileTarget& target, const RowHook& hook);

// Row row (0 = the tile's top) of the tile, without the hook. Rows depend on nothing but the
// context's scene, so any thread with its own copy of the context may render any row.
void renderTileRow(RenderContext& context, const TileTarget& target, int32_t row);
