#include "render/sky_pixel.h"

#include <algorithm>
#include <cmath>

#include "render/compositing.h"
#include "render/fast_math.h"

namespace {

constexpr double fullTurn = 6.28318530718;
constexpr double halfTurn = 3.14159265359;

void shade(RenderContext& context, const Ray& ray, ColorRange range, Color& color) {
    if (range == ColorRange::clamped) shadeRay(context, ray, unlimitedRay, color);
    else shadeRayUnclamped(context, ray, unlimitedRay, color);
}

Color perspectivePixel(RenderContext& context, const Camera& camera, double u, double v, double e,
                       ColorRange range) {
    Color color;
    context.discEdgeHits = 0;
    shade(context, cameraRay(camera, u, v), range, color);
    if (context.discEdgeHits == 0) return color;

    const double h = e / 2.0;
    const double offsets[4][2] = {{h, 0.0}, {-h, 0.0}, {0.0, h}, {0.0, -h}};
    Color sum = color;
    for (const auto& offset : offsets) {
        Color extra;
        shade(context, cameraRay(camera, u, v, offset[0], offset[1]), range, extra);
        for (int k = 0; k < 3; ++k) sum[k] += extra[k];
    }
    for (int k = 0; k < 3; ++k) color[k] = 0.2 * sum[k];
    return color;
}

// The radical inverse of i in base 2: its bits mirrored about the binary point.
double radicalInverse(uint32_t i) {
    i = (i << 16) | (i >> 16);
    i = ((i & 0x00ff00ffu) << 8) | ((i & 0xff00ff00u) >> 8);
    i = ((i & 0x0f0f0f0fu) << 4) | ((i & 0xf0f0f0f0u) >> 4);
    i = ((i & 0x33333333u) << 2) | ((i & 0xccccccccu) >> 2);
    i = ((i & 0x55555555u) << 1) | ((i & 0xaaaaaaaau) >> 1);
    return i * (1.0 / 4294967296.0);
}

}  // namespace

PixelGrid pixelGrid(const RenderContext& context) {
    PixelGrid grid;
    grid.camera = makeCamera(context.params);
    grid.e = context.pixelScale * 0.5;
    grid.width = context.width;
    grid.height = context.height;
    grid.halfWidth = context.width * 0.5;
    grid.halfHeight = context.height * 0.5;
    grid.panoramic = context.panoramic != 0;
    grid.latLong = false;
    return grid;
}

PixelRow pixelRow(const PixelGrid& grid, double y) {
    const double theta = (grid.latLong ? y + 0.5 : y) * halfTurn / grid.height;
    PixelRow row{(y - grid.halfHeight) * grid.e, 0.0, 0.0};
    skymath::sincos(theta, row.sinTheta, row.cosTheta);
    return row;
}

Color pixelColor(RenderContext& context, const PixelGrid& grid, const PixelRow& row, double x,
                 ColorRange range) {
    if (!grid.panoramic)
        return perspectivePixel(context, grid.camera, (x - grid.halfWidth) * grid.e, row.v, grid.e, range);
    // Longitude half a turn minus the plug-in's: the same sphere, columns turning the other way.
    const double column = grid.latLong ? grid.halfWidth - (x + 0.5) : x;
    Color color;
    shade(context, panoramaRay(row.sinTheta, row.cosTheta, column * fullTurn / grid.width), range, color);
    return color;
}

std::vector<SampleOffset> stratifiedSamples(int count) {
    // Rows by the order of the radical inverses, which for a power of two is the Hammersley set
    // and for any count puts one sample in each row; moved by half a cell, so that a single
    // sample is the pixel's own ray.
    std::vector<SampleOffset> samples;
    if (count < 1) return samples;
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [](int a, int b) { return radicalInverse(uint32_t(a)) < radicalInverse(uint32_t(b)); });
    samples.resize(count);
    for (int row = 0; row < count; ++row) {
        const int i = order[row];
        samples[i] = {(i + 0.5) / count - 0.5, (row + 0.5) / count - 0.5};
    }
    return samples;
}

void renderSampledRow(RenderContext& context, const PixelGrid& grid, int32_t y, int32_t x0, int32_t x1,
                      const std::vector<SampleOffset>& samples, ColorRange range, Color* colors) {
    const int32_t columns = x1 - x0;
    if (columns <= 0 || samples.empty()) return;
    for (int32_t j = 0; j < columns; ++j) colors[j] = Color{{0.0, 0.0, 0.0}};
    // One sample position across the whole row at a time, so that neighbouring rays stay
    // neighbours, as the cloud noise's cache expects.
    for (const SampleOffset& sample : samples) {
        const PixelRow row = pixelRow(grid, y + sample.y);
        for (int32_t j = 0; j < columns; ++j) {
            const Color color = pixelColor(context, grid, row, x0 + j + sample.x, range);
            for (int k = 0; k < 3; ++k) colors[j][k] += color[k];
        }
    }
    const double count = double(samples.size());
    for (int32_t j = 0; j < columns; ++j)
        for (int k = 0; k < 3; ++k) colors[j][k] /= count;
}
