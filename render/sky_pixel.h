// From an image position to a colour: the one place the tile renderer's 8-bit pixels and the
// CLI's deeper, antialiased and high-dynamic-range outputs take their colours from, so that a
// single ray per pixel, clamped, is the same colour on every path.
#pragma once

#include <cstdint>
#include <vector>

#include "render/camera.h"
#include "render/render_context.h"

// Whether each ray's colour is clamped to 1, as the 8-bit pixels take it, or kept as the
// radiance the sky computes, for outputs that hold values above 1.
enum class ColorRange { clamped, unclamped };

// What every pixel of an image shares: the context's size, scale and projection.
struct PixelGrid {
    Camera camera;
    double e;  // one pixel in screen units
    double halfWidth, halfHeight;
    double width, height;
    bool panoramic;
    // The panorama as 3D tools lay out a latitude-longitude world texture: columns turning the
    // other way round from the plug-in's (whose picture, seen from inside the sphere, is
    // mirrored), the middle column along +x, and each ray through its pixel's centre.
    bool latLong;
};
// The plug-in's layout; latLong is for the caller to set.
PixelGrid pixelGrid(const RenderContext& context);

// What every pixel of a row shares, at image row y (row Y's own ray at y = Y).
struct PixelRow {
    double v;                  // perspective: the screen's v
    double sinTheta, cosTheta; // panorama: the colatitude
};
PixelRow pixelRow(const PixelGrid& grid, double y);

// The colour at column x of the row (column X's own ray at x = X). A perspective pixel whose ray
// passes the rim of the sun or the moon averages four more rays half a pixel to either side.
Color pixelColor(RenderContext& context, const PixelGrid& grid, const PixelRow& row, double x,
                 ColorRange range);

// Where a pixel's rays go, in pixels from its own ray, each from −0.5 to 0.5.
struct SampleOffset {
    double x, y;
};

// count points, one in each row and each column of a count × count grid over the pixel, and for
// a power of two one in each part of every other partition of the pixel into count equal
// rectangles; a single point is the pixel's own ray.
std::vector<SampleOffset> stratifiedSamples(int count);

// Columns x0 to x1 − 1 of image row y, each the mean of its samples, into colors.
void renderSampledRow(RenderContext& context, const PixelGrid& grid, int32_t y, int32_t x0, int32_t x1,
                      const std::vector<SampleOffset>& samples, ColorRange range, Color* colors);
