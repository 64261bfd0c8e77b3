/*
 * Turns one tile of the image into bytes, row by row. renderTile maps each tile pixel to
 * whole-image coordinates. It gets the pixel's colour from shadeRay, using a panorama ray or a
 * camera ray, and writePixel quantises that colour into the output. The RowHook is asked before
 * every row and can stop the tile. perspectivePixel relies on shadeRay counting rim crossings in
 * the context's discEdgeHits, which it zeroes before the centre ray, so the context is written to
 * while rendering.
 */
#include "render/tile_renderer.h"

#include <cmath>

#include "render/camera.h"
#include "render/compositing.h"
#include "render/fast_math.h"

namespace {

// A full turn and a half turn in radians: the spans of the panorama's azimuth and colatitude.
constexpr double fullTurn = 6.28318530718;
constexpr double halfTurn = 3.14159265359;

// The perspective pixel: the centre ray, and where it passed the rim of the sun or the moon,
// four more rays half a pixel to either side, averaged with it.
Color perspectivePixel(RenderContext& context, const Camera& camera, double u, double v, double e) {
    Color color;
    // Zeroed so that only this pixel's centre ray decides whether the four extra rays are cast.
    context.discEdgeHits = 0;
    shadeRay(context, cameraRay(camera, u, v), unlimitedRay, color);
    if (context.discEdgeHits == 0) return color;

    // e is one pixel's width on the image plane, so h is half a pixel. The centre ray and the four
    // offset rays are weighted equally, 1/5 each.
    const double h = e / 2.0;
    const double offsets[4][2] = {{h, 0.0}, {-h, 0.0}, {0.0, h}, {0.0, -h}};
    Color sum = color;
    for (const auto& offset : offsets) {
        Color extra;
        shadeRay(context, cameraRay(camera, u, v, offset[0], offset[1]), unlimitedRay, extra);
        for (int k = 0; k < 3; ++k) sum[k] += extra[k];
    }
    for (int k = 0; k < 3; ++k) color[k] = 0.2 * sum[k];
    return color;
}

// Writes one pixel; the plane after the colour ones (transparency) comes from the input.
void writePixel(PixelLayout layout, int32_t planeCount, const Color& color, const uint8_t* in,
                uint8_t* out) {
    if (layout == PixelLayout::rgb) {
        out[0] = channelByte(color[0]);
        out[1] = channelByte(color[1]);
        out[2] = channelByte(color[2]);
        // The input's transparency byte is copied only when there are exactly four planes (two for
        // gray). Any other extra planes are left as they were.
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
    // An empty or inverted tile succeeds without calling the hook.
    if (rows <= 0) return true;
    const int32_t planeCount = target.planes;
    // Buffers too narrow for the layout's colour planes are left alone rather than overrun.
    const bool writable = target.out && planeCount >= colourPlanes(target.layout);
    // Subtracting the context's origin from the tile coordinates gives the pixel's position in the
    // rendered image, X and Y below.
    const int32_t columnOffset = target.left - context.left;
    const int32_t rowOffset = target.top - context.top;

    const Camera camera = makeCamera(context.params);
    const double e = context.pixelScale * 0.5;
    const double halfWidth = context.width * 0.5, halfHeight = context.height * 0.5;

    for (int32_t i = 0; i < rows; ++i) {
        // The hook runs even for rows that are not written, so progress counting and stopping
        // still work when the output is null.
        if (hook.beforeRow && !hook.beforeRow(hook.owner)) return false;
        if (!writable) continue;

        const uint8_t* in = target.in ? target.in + i * target.inRowBytes : nullptr;
        uint8_t* out = target.out + i * target.outRowBytes;
        const int32_t Y = rowOffset + i;
        // Offset from the image centre: with height 100 and e 0.01, row 0 gives v = −0.5 and row
        // 50 gives 0.
        const double v = (Y - halfHeight) * e;
        // Colatitude runs from 0 at the top row towards π at the bottom. Below, X * fullTurn /
        // width is the azimuth, so column width / 4 looks a quarter turn round.
        const double theta = Y * halfTurn / context.height;
        double sinTheta, cosTheta;
        skymath::sincos(theta, sinTheta, cosTheta);
        for (int32_t j = 0; j < columns; ++j) {
            const int32_t X = columnOffset + j;
            Color color;
            if (context.panoramic) {
                shadeRay(context, panoramaRay(sinTheta, cosTheta, X * fullTurn / context.width),
                         unlimitedRay, color);
            } else {
                color = perspectivePixel(context, camera, (X - halfWidth) * e, v, e);
            }
            writePixel(target.layout, planeCount, color, in, out);
            // The input is stepped by the same number of bytes per pixel as the output.
            if (in) in += planeCount;
            out += planeCount;
        }
    }
    return true;
}
