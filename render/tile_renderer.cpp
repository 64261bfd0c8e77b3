#include "render/tile_renderer.h"

#include <cmath>

#include "render/camera.h"
#include "render/compositing.h"

namespace {

constexpr double fullTurn = 6.28318530718;
constexpr double halfTurn = 3.14159265359;

// The perspective pixel: the centre ray, and where it passed the rim of the sun or the moon,
// four more rays half a pixel to either side, averaged with it.
Color perspectivePixel(RenderContext& context, const Camera& camera, double u, double v, double e) {
    Color color;
    context.discEdgeHits = 0;
    shadeRay(context, cameraRay(camera, u, v), unlimitedRay, color);
    if (context.discEdgeHits == 0) return color;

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

// Writes one pixel in the image's mode; other planes (transparency) come from the input.
// Modes whose colour planes the buffers do not hold are left alone rather than overrun.
void writePixel(int16_t mode, int32_t planeCount, const Color& color, const uint8_t* in,
                uint8_t* out) {
    if (mode == plugInModeRGBColor && planeCount >= 3) {
        out[0] = channelByte(color[0]);
        out[1] = channelByte(color[1]);
        out[2] = channelByte(color[2]);
        if (planeCount == 4 && in) out[3] = in[3];
    } else if (mode == plugInModeGrayScale && planeCount >= 1) {
        out[0] = grayByte(color);
        if (planeCount == 2 && in) out[1] = in[1];
    }
}

}  // namespace

void renderTile(RenderContext& context, PluginGlobals& globals, int32_t progressTotal,
                int32_t& rowCounter) {
    FilterRecord& record = *context.filterRecord;
    const int32_t rows = record.outRect.bottom - record.outRect.top;
    const int32_t columns = record.outRect.right - record.outRect.left;
    if (rows <= 0) return;
    const int32_t planeCount = record.inHiPlane - record.inLoPlane + 1;
    const int32_t columnOffset = record.outRect.left - context.left;
    const int32_t rowOffset = record.outRect.top - context.top;

    const Camera camera = makeCamera(context.params);
    const double e = context.pixelScale * 0.5;
    const double halfWidth = context.width * 0.5, halfHeight = context.height * 0.5;

    for (int32_t i = 0; i < rows; ++i) {
        if (record.abortProc && record.abortProc()) {
            globals.result = userCanceledErr;
            return;
        }
        if (record.progressProc) record.progressProc(rowCounter, progressTotal);
        ++rowCounter;
        if (!record.outData || planeCount < 1) continue;

        const uint8_t* in = record.inData
                                ? static_cast<const uint8_t*>(record.inData) + i * record.inRowBytes
                                : nullptr;
        uint8_t* out = static_cast<uint8_t*>(record.outData) + i * record.outRowBytes;
        const int32_t Y = rowOffset + i;
        const double v = (Y - halfHeight) * e;
        const double theta = Y * halfTurn / context.height;
        const double sinTheta = std::sin(theta), cosTheta = std::cos(theta);
        for (int32_t j = 0; j < columns; ++j) {
            const int32_t X = columnOffset + j;
            Color color;
            if (context.panoramic) {
                shadeRay(context, panoramaRay(sinTheta, cosTheta, X * fullTurn / context.width),
                         unlimitedRay, color);
            } else {
                color = perspectivePixel(context, camera, (X - halfWidth) * e, v, e);
            }
            writePixel(record.imageMode, planeCount, color, in, out);
            if (in) in += planeCount;
            out += planeCount;
        }
    }
}
