// Renders a whole filter rectangle the way the plug-in's render driver does, tile by tile through
// renderTile, but with the tiles shared among threads. Every thread owns its
// render context; the noise permutation is built once and only read.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "base/sky_parameters.h"
#include "render/render_context.h"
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
// host buffer of that layout. The permutation is rebuilt from params.seed first. afterTiles, if
// given, runs on every thread of the render once the whole image is done (the PNG's bands go on
// the threads already running instead of new ones).
void renderImage(const SkyParameters& params, const RenderRequest& request, uint8_t* pixels,
                 const RenderProgress& progress = nullptr, const std::function<void()>& afterTiles = nullptr);

// The context every thread copies, prepared as the driver prepares it for the request, with the
// noise permutation built for params.seed.
std::unique_ptr<RenderContext> preparedContext(const SkyParameters& params, const RenderRequest& request);

// Runs share on up to `threads` threads until it returns on each; share takes work from a
// common queue until none is left. With progress, the calling thread only reports rowsDone out
// of rowsTotal a few times a second and once at the end; without, it takes a share itself.
void shareAmongThreads(unsigned threads, const std::function<void()>& share, const std::atomic<int64_t>& rowsDone,
                       int64_t rowsTotal, const RenderProgress& progress);
