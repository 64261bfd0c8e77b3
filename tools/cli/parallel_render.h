// Renders a whole filter rectangle the way the plug-in's render driver does, tile by tile through
// renderTile, but with the tiles shared among threads. Every thread owns its
// render context; the noise permutation is built once and only read.
#pragma once

#include <cstdint>
#include <functional>

#include "base/sky_parameters.h"
#include "render/tile_renderer.h"

struct RenderRequest {
    int32_t width = 640;
    int32_t height = 480;
    PixelLayout layout = PixelLayout::rgb;
    bool panoramic = false;
    unsigned threads = 1;
};

// Called on the calling thread, a few times a second and once at the end.
using RenderProgress = std::function<void(int64_t rowsDone, int64_t rowsTotal)>;

// Fills width × height × planes bytes, rows top to bottom, with what the plug-in writes into a
// host buffer of that layout. The permutation is rebuilt from params.seed first.
void renderImage(const SkyParameters& params, const RenderRequest& request, uint8_t* pixels,
                 const RenderProgress& progress = nullptr);
