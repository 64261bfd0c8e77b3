// The sky as colours rather than bytes, for outputs deeper than the plug-in's: any number of rays
// per pixel, each ray clamped to 1 or kept as radiance. Rows are shared among threads, each with
// its own render context, and every finished row goes to the sink on the thread that rendered it.
#pragma once

#include <cstdint>
#include <functional>

#include "base/sky_parameters.h"
#include "parallel_render.h"
#include "render/sky_pixel.h"

struct Sampling {
    int samples = 1;  // rays per pixel, on a stratified pattern
    ColorRange range = ColorRange::clamped;
    bool latLong = false;  // a panorama in the layout of 3D tools' world textures
};

// Called once per image row y with request.width colours; rows arrive in any order, possibly
// on several threads at once.
using RowSink = std::function<void(int32_t y, const Color* colors)>;

// The permutation is rebuilt from params.seed first, as renderImage does. request.layout is not
// read: the sink gets colours.
void renderLinear(const SkyParameters& params, const RenderRequest& request, const Sampling& sampling,
                  const RowSink& sink, const RenderProgress& progress = nullptr);
